#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A UI particle emitter: bursts and a steady stream of round sprites
// thrown out from the object's pivot, drawn on its canvas. Units are the
// canvas's, y up. The same settings and seed give the same particles on
// every run. Advances in Update by the scaled frame time.
class ParticleSystem : public Graphic {
public:
    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 10;
    };
    struct Settings {
        float duration = 1;     // one cycle, seconds
        bool looping = false;
        bool playOnAwake = true;  // plays whenever it becomes active and enabled
        float startDelay = 0;
        float startLifetime = 1;
        float startSpeed = 300;  // units a second
        float startSize = 24;    // units across
        float endSize = -1;      // below 0: the start size throughout
        Color startColor = Color::White();
        float endAlpha = 0;      // the colour's alpha multiplier at the end of a life
        float gravity = 0;       // units a second squared, downward
        float rateOverTime = 0;  // particles a second while emitting
        std::vector<Burst> bursts{Burst{}};
        float direction = 90;    // degrees, 0 is right, 90 up
        float spread = 360;      // full angle of the cone around the direction
        float radius = 0;        // particles start within this distance
        int maxParticles = 1000;
        int seed = 1;
    };
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        Color color;
    };

    ParticleSystem();

    const Settings& GetSettings() const { return settings_; }
    void SetSettings(const Settings& settings);
    Color StartColor() const { return settings_.startColor; }
    // For particles emitted from now on.
    void SetStartColor(Color color) { settings_.startColor = color; }

    // Starts (or resumes) emitting from the start of a cycle, here and, with
    // `withChildren`, in every particle system below.
    void Play(bool withChildren = true);
    // Ends emitting; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emitting now (stopped systems with live particles are not playing).
    bool IsPlaying() const { return playing_; }
    // Playing or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    void Emit(int count);

    // Runs the simulation by `deltaTime` now; Update calls it with the frame time.
    void Simulate(float deltaTime);

protected:
    void OnEnable() override;
    void Update() override;
    void OnPopulateMesh(UIMesh& mesh) override;

private:
    void Spawn();
    void Restart();

    Settings settings_;
    std::vector<Particle> particles_;
    Random random_{1};
    bool playing_ = false;
    double time_ = 0;        // since Play, delay included
    double emitCarry_ = 0;   // fractional particles owed by the rate
    long long cycle_ = 0;    // cycles whose bursts have fired
    std::size_t nextBurst_ = 0;
};

}  // namespace engine
