/*
 * Simulates point particles on the CPU and draws each as a tinted square with one shared dot
 * texture. Update passes the frame time to Simulate, which ages and moves the live particles,
 * drops the dead, then adds new ones through Emit and Spawn; OnPopulateMesh later turns the list
 * into rectangles. Emission runs on a clock, a cycle number and a burst index that Restart resets
 * together. A change in the particles marks the vertices dirty so the mesh is rebuilt.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// The round sprite every particle is drawn with: white, soft at the edge.
const TexturePtr& Dot() {
    static const TexturePtr dot = [] {
        constexpr int n = 32;
        auto t = std::make_shared<Texture>(n, n);
        t->SetName("ParticleDot");
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Pixel centres map to -1..1, so x 0 gives -0.96875. Alpha is full up to distance
                // 0.75 and falls to 0 at 1; distance 0.9 gives 0.4.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f);
                t->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))});
            }
        }
        return t;
    }();
    return dot;
}

float Unit(Random& r) { return static_cast<float>(r.NextDouble()); }

}  // namespace

ParticleSystem::ParticleSystem() { SetRaycastTarget(false); }

void ParticleSystem::SetSettings(const Settings& settings) {
    settings_ = settings;
    // A zero duration would keep a looping system's burst times from moving on, and the loop in
    // Simulate would not end.
    settings_.duration = std::max(settings_.duration, 0.0001f);
    settings_.maxParticles = std::max(settings_.maxParticles, 0);
    // Simulate stops at the first burst not yet due, so the list must be in time order; bursts at
    // equal times keep their given order.
    std::stable_sort(settings_.bursts.begin(), settings_.bursts.end(),
                     [](const Burst& a, const Burst& b) { return a.time < b.time; });
    // The seed is applied here and not in Restart, so a replay carries on the random sequence.
    random_ = Random(settings_.seed);
}

void ParticleSystem::Restart() {
    playing_ = true;
    time_ = 0;
    emitCarry_ = 0;
    cycle_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        if (!playing_) Restart();
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) p->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (!withChildren) {
        playing_ = false;
        if (clear) Clear(false);
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) p->Stop(false, clear);
}

void ParticleSystem::Clear(bool withChildren) {
    if (!withChildren) {
        if (!particles_.empty()) SetVerticesDirty();
        particles_.clear();
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) p->Clear(false);
}

void ParticleSystem::Spawn() {
    // At the cap a new particle is dropped; older ones are not replaced.
    if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
    Particle p;
    // Direction 90 with spread 60 gives angles from 60 to 120. The draws from random_ happen in a
    // fixed order, and changing it changes what a seed produces.
    float angle = (settings_.direction + (Unit(random_) - 0.5f) * settings_.spread) * kDeg2Rad;
    float at = Unit(random_) * 2 * kPi;
    // The square root spreads starts evenly over the disc: a draw of 0.25 lands at half the
    // radius, which encloses a quarter of the area.
    float r = settings_.radius * std::sqrt(Unit(random_));
    p.position = {std::cos(at) * r, std::sin(at) * r};
    p.velocity = Vector2{std::cos(angle), std::sin(angle)} * settings_.startSpeed;
    p.lifetime = std::max(settings_.startLifetime, 0.0001f);
    p.color = settings_.startColor;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
    if (count > 0) SetVerticesDirty();
}

void ParticleSystem::Simulate(float deltaTime) {
    // Written this way round, the test turns away NaN as well as zero and negative steps.
    if (!(deltaTime > 0)) return;
    bool had = !particles_.empty();
    for (Particle& p : particles_) {
        p.age += deltaTime;
        // Live particles move before any are emitted, so those born in this step start at age 0
        // where Spawn put them.
        p.velocity.y -= settings_.gravity * deltaTime;
        p.position += p.velocity * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_) {
        const double duration = settings_.duration;
        double t0 = time_ - settings_.startDelay;
        time_ += deltaTime;
        double t1 = time_ - settings_.startDelay;
        if (t1 >= 0) {
            const auto& bursts = settings_.bursts;
            // A long step can fire several bursts, even across cycles. With duration 1 and one
            // burst at 0.5, cycle 2 fires at 2.5. Without looping, the end of cycle 0 ends the
            // loop.
            while (!bursts.empty() && (settings_.looping || cycle_ == 0)) {
                double at = static_cast<double>(cycle_) * duration + bursts[nextBurst_].time;
                if (at > t1) break;
                if (bursts[nextBurst_].time <= duration) Emit(bursts[nextBurst_].count);
                if (++nextBurst_ == bursts.size()) {
                    nextBurst_ = 0;
                    ++cycle_;
                }
            }
            double end = settings_.looping ? t1 : std::min(t1, duration);
            // Counts just the part of the step after the delay and, without looping, before the
            // end: delay 0.5 and a step from 0.4 to 0.6 give 0.1.
            double span = end - std::max(t0, 0.0);
            if (span > 0 && settings_.rateOverTime > 0) {
                // The fraction is kept between steps: a rate of 10 at 0.016 s adds 0.16 a step, so
                // the seventh step reaches 1.12, emits one and keeps 0.12.
                emitCarry_ += span * settings_.rateOverTime;
                int n = static_cast<int>(std::floor(emitCarry_));
                emitCarry_ -= n;
                Emit(n);
            }
            if (!settings_.looping && t1 >= duration) playing_ = false;
        }
    }
    // `had` covers the step in which the last particle dies, when the mesh must still be rebuilt
    // empty.
    if (had || !particles_.empty()) SetVerticesDirty();
}

void ParticleSystem::OnEnable() {
    if (settings_.playOnAwake) {
        Clear(false);
        Restart();
    }
}

void ParticleSystem::Update() {
    Simulate(static_cast<float>(engine::Time::DeltaTime()));
    if (IsAlive()) Player::Instance().RequestFrame();
}

void ParticleSystem::OnPopulateMesh(UIMesh& mesh) {
    if (particles_.empty()) return;
    mesh.BeginPart(Dot());
    Color tint = GetColor();
    for (const Particle& p : particles_) {
        float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float size = settings_.endSize >= 0 ? settings_.startSize + (settings_.endSize - settings_.startSize) * k
                                            : settings_.startSize;
        Color c = p.color * tint;
        // The multiplier goes from 1 to endAlpha over the life: with endAlpha 0, a quarter of the
        // way through it is 0.75.
        c.a *= 1.0f + (settings_.endAlpha - 1.0f) * k;
        float h = size * 0.5f;
        mesh.AddRect({p.position.x - h, p.position.y - h, size, size}, c);
    }
}

}  // namespace engine
