/*
 * Finds which screen rectangles must be redrawn between the last drawn list and a new one. Update
 * strips the commands common to both ends, diffs the rest and adds the bounds of each unmatched
 * command, unless something drawn above in both frames hides it. AddRect and Merge keep the
 * rectangles few. last_ and kept_ carry the previous list and its texture generations to the next
 * call, so Update must see every frame that is drawn.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Rasterizer.h"

namespace engine {
namespace {

// 0 for no texture cannot be mistaken for a texture's own number, since Same compares the texture
// pointers too.
std::uint64_t GenerationOf(const DrawCommand& c) { return c.texture ? c.texture->Generation() : 0; }

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // Suits only element types without padding. Floats compare by their bits: 0 and -0 differ,
    // which costs at most a needless redraw. The empty case is apart because data() may then be
    // null.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameBytes(const Rect& a, const Rect& b) { return std::memcmp(&a, &b, sizeof(Rect)) == 0; }

bool SameHoles(const std::vector<DrawHole>& a, const std::vector<DrawHole>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const DrawHole &x = a[i], &y = b[i];
        if (x.shape != y.shape || !SameBytes(x.rect, y.rect) || std::memcmp(&x.cornerRadius, &y.cornerRadius, sizeof(float)) != 0 ||
            std::memcmp(&x.feather, &y.feather, sizeof(float)) != 0) {
            return false;
        }
    }
    return true;
}

// The grain of merging: rectangles this close are drawn as one.
constexpr long long kSlack = 32 * 32;

}  // namespace

// The generations come in as arguments because the old command points to the live texture, whose
// number may have moved on since it was drawn.
bool FrameDamage::Same(const DrawCommand& a, std::uint64_t ag, const DrawCommand& b, std::uint64_t bg) {
    static_assert(sizeof(DrawVertex) == 8 * sizeof(float), "vertices are compared byte for byte");
    // A stamp vouches for everything but the texture's pixels, so those are still checked.
    // Differing stamps prove nothing, and the contents decide.
    if (a.stamp != 0 && a.stamp == b.stamp) return a.texture == b.texture && ag == bg;
    if (a.texture != b.texture || ag != bg || a.clip != b.clip || a.grey != b.grey || a.alphaTexture != b.alphaTexture ||
        a.blend != b.blend) {
        return false;
    }
    if (a.clip && !SameBytes(a.clipRect, b.clipRect)) return false;
    return SameBytes(a.indices, b.indices) && SameBytes(a.vertices, b.vertices) && SameHoles(a.holes, b.holes);
}

// No real size matches -1, so the next Update damages the whole picture.
void FrameDamage::Reset() { width_ = height_ = -1; }

PixelRect FrameDamage::Bounds() const {
    PixelRect u;
    for (const PixelRect& r : rects_) u = u.Union(r);
    return u;
}

void FrameDamage::AddRect(const PixelRect& r) {
    if (r.Empty()) return;
    rects_.push_back(r);
    Merge();
}

// Joins rectangles that overlap or nearly touch, then the pair whose union
// adds the least while there are too many.
void FrameDamage::Merge() {
    // Each join starts the scan again, because the grown rectangle may now reach one already
    // passed over.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects_.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < rects_.size() && !merged; ++j) {
                PixelRect u = rects_[i].Union(rects_[j]);
                // The growth is the number of pixels redrawn for nothing. Two 10x10 squares 20
                // apart in a row join (400 - 200 = 200); two 100x100 squares 20 apart stay
                // separate (22000 - 20000 = 2000, above 1024).
                if (rects_[i].Overlaps(rects_[j]) || u.Area() - rects_[i].Area() - rects_[j].Area() <= kSlack) {
                    rects_[i] = u;
                    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
    while (rects_.size() > MaxRects) {
        std::size_t bi = 0, bj = 1;
        // -1 can mean "no pair yet" because the loop above leaves only pairs that grow by more
        // than kSlack.
        long long best = -1;
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                long long grow = rects_[i].Union(rects_[j]).Area() - rects_[i].Area() - rects_[j].Area();
                if (best < 0 || grow < best) {
                    best = grow;
                    bi = i;
                    bj = j;
                }
            }
        }
        rects_[bi] = rects_[bi].Union(rects_[bj]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bj));
        // The new union may overlap others, so the first step has to run again.
        Merge();
    }
}

const std::vector<PixelRect>& FrameDamage::Update(const DrawList& list, int width, int height) {
    rects_.clear();
    const auto& now = list.Commands();
    next_.resize(now.size());
    // Taken before any comparison, since a texture can change while the list's revision stays the
    // same.
    for (std::size_t i = 0; i < now.size(); ++i) next_[i] = GenerationOf(now[i]);

    const bool whole = width != width_ || height != height_;
    // The list drawn last, again: only a texture changed since can damage.
    if (!whole && list.Revision() == last_.Revision() && next_ == kept_) return rects_;
    if (whole) {
        width_ = width;
        height_ = height;
        AddRect({0, 0, width, height});
    } else {
        const auto& before = last_.Commands();
        const std::size_t n = before.size(), m = now.size();
        auto same = [&](std::size_t i, std::size_t j) { return Same(before[i], kept_[i], now[j], next_[j]); };
        // The common head and tail, then an edit script over what is between.
        std::size_t head = 0;
        while (head < n && head < m && same(head, head)) ++head;
        // The tail stops short of the head, so no command is counted in both. From A B C D to A X
        // C D the head is 1, the tail 2, and N and M are 1.
        std::size_t tail = 0;
        while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) ++tail;
        const int N = static_cast<int>(n - head - tail), M = static_cast<int>(m - head - tail);
        std::vector<char> oldMatched(static_cast<std::size_t>(N), 0), newMatched(static_cast<std::size_t>(M), 0);
        // The commands drawn in both frames, by their places in each.
        std::vector<std::pair<std::size_t, std::size_t>> pairs;
        for (std::size_t k = 0; k < head; ++k) pairs.push_back({k, k});
        if (N > 0 && M > 0) {
            // Myers' greedy diff, given up (all unmatched) past kMaxEdits.
            constexpr int kMaxEdits = 48;
            // Giving up only costs pixels: every command in between then counts as changed.
            const int maxD = std::min(N + M, kMaxEdits);
            const int offset = maxD + 1;
            // v[offset + k] is the furthest old index x reached on diagonal k = x - y. The spare
            // place at each end lets k - 1 and k + 1 be read without a range check.
            std::vector<int> v(static_cast<std::size_t>(2 * offset + 1), 0);
            std::vector<std::vector<int>> trace;
            int found = -1;
            for (int d = 0; d <= maxD && found < 0; ++d) {
                // The state before round d, which the walk back needs to find where each edit came
                // from.
                trace.push_back(v);
                for (int k = -d; k <= d; k += 2) {
                    // Coming from k + 1 adds a new command (y grows); coming from k - 1 drops an
                    // old one (x grows).
                    int x = (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])) ? v[offset + k + 1] : v[offset + k - 1] + 1;
                    int y = x - k;
                    while (x < N && y < M && same(head + x, head + y)) ++x, ++y;
                    v[offset + k] = x;
                    if (x >= N && y >= M) {
                        found = d;
                        break;
                    }
                }
            }
            if (found >= 0) {
                int x = N, y = M;
                for (int d = found; d > 0; --d) {
                    const std::vector<int>& pv = trace[static_cast<std::size_t>(d)];
                    int k = x - y;
                    // Repeats the forward choice exactly: a round writes only diagonals of its own
                    // parity and reads the others, so the saved state holds what it read. From A B
                    // to B A, B is matched and A is left over in both lists.
                    int prevK = (k == -d || (k != d && pv[offset + k - 1] < pv[offset + k + 1])) ? k + 1 : k - 1;
                    int prevX = pv[offset + prevK], prevY = prevX - prevK;
                    while (x > prevX && y > prevY) {
                        --x, --y;
                        oldMatched[static_cast<std::size_t>(x)] = newMatched[static_cast<std::size_t>(y)] = 1;
                        pairs.push_back({head + static_cast<std::size_t>(x), head + static_cast<std::size_t>(y)});
                    }
                    x = prevX;
                    y = prevY;
                }
                while (x > 0 && y > 0) {
                    --x, --y;
                    oldMatched[static_cast<std::size_t>(x)] = newMatched[static_cast<std::size_t>(y)] = 1;
                    pairs.push_back({head + static_cast<std::size_t>(x), head + static_cast<std::size_t>(y)});
                }
            }
        }
        for (std::size_t k = 0; k < tail; ++k) pairs.push_back({n - tail + k, m - tail + k});
        // A change under a command drawn in both frames that paints every
        // pixel of it whatever is under it (a picture over a fading one)
        // shows nowhere. `inOld`: the changed command's place is in the old list.
        std::vector<PixelRect> pairBounds;
        // The cover must be in both frames; one present in a single frame would leave the change
        // visible in the other. It must also come later in the list than the changed command, as
        // later ones draw on top. The bounds are worked out at the first call, then serve as a
        // quick test before Covers.
        auto hidden = [&](const PixelRect& r, std::size_t place, bool inOld) {
            if (pairBounds.empty()) {
                for (const auto& pair : pairs) pairBounds.push_back(Rasterizer::Bounds(now[pair.second], width, height));
            }
            for (std::size_t k = 0; k < pairs.size(); ++k) {
                const auto [i, j] = pairs[k];
                if ((inOld ? i : j) <= place || !pairBounds[k].Contains(r)) continue;
                if (Rasterizer::Covers(now[j], r, width, height)) return true;
            }
            return false;
        };
        // What an old command no longer paints must be redrawn too, so a moved command damages
        // both its old and its new place.
        for (int i = 0; i < N; ++i) {
            if (oldMatched[static_cast<std::size_t>(i)]) continue;
            const std::size_t at = head + static_cast<std::size_t>(i);
            const PixelRect r = Rasterizer::Bounds(before[at], width, height);
            if (!hidden(r, at, true)) AddRect(r);
        }
        for (int j = 0; j < M; ++j) {
            if (newMatched[static_cast<std::size_t>(j)]) continue;
            const std::size_t at = head + static_cast<std::size_t>(j);
            const PixelRect r = Rasterizer::Bounds(now[at], width, height);
            if (!hidden(r, at, false)) AddRect(r);
        }
        if (rects_.empty() && N == 0 && M == 0) {
            kept_.swap(next_);
            return rects_;  // nothing to keep anew: the lists are equal
        }
    }
    // last_ and kept_ must change together: kept_[i] is the generation last_'s command i was drawn
    // with.
    last_ = list;
    kept_.swap(next_);
    return rects_;
}

}  // namespace engine
