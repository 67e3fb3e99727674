#pragma once

#include <cmath>
#include <concepts>
#include <numbers>

namespace engine {

template <class T>
concept Number = std::integral<T> || std::floating_point<T>;

constexpr float radians(float angle)
{
    return angle * std::numbers::pi_v<float> / 180;
}
constexpr float degrees(float angle)
{
    return angle * 180 / std::numbers::pi_v<float>;
}

/// A point or an offset in design units; y is up.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(Number auto x, Number auto y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::hypot(x, y); }
};

/// Factors for x and y; one number stands for both.
struct Scale : Vec2 {
    using Vec2::Vec2;
    constexpr Scale(Number auto both) : Vec2(both, both) {}
    constexpr Scale(Vec2 factors) : Vec2(factors) {}
};

inline float distance(Vec2 a, Vec2 b)
{
    return (a - b).length();
}

/// Exactly `from` at 0 and exactly `to` at 1.
constexpr Vec2 lerp(Vec2 from, Vec2 to, float t)
{
    return {std::lerp(from.x, to.x, t), std::lerp(from.y, to.y, t)};
}

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(Number auto width, Number auto height)
        : width(static_cast<float>(width)), height(static_cast<float>(height))
    {
    }

    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr bool operator==(const Size&) const = default;

    /// The middle of a box of this size, counted from its lower-left corner.
    constexpr Vec2 centre() const { return {width / 2, height / 2}; }
};

/// An upright box, placed by its lower-left corner. Its edges count as inside.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(Vec2 origin, Size size) : x(origin.x), y(origin.y), width(size.width), height(size.height) {}
    constexpr Rect(Number auto x, Number auto y, Number auto width, Number auto height) : Rect({x, y}, {width, height})
    {
    }

    static constexpr Rect around(Vec2 centre, Size size) { return {centre - size.centre(), size}; }

    constexpr Vec2 origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr Vec2 centre() const { return origin() + size().centre(); }
    constexpr float right() const { return x + width; }
    constexpr float top() const { return y + height; }
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= top(); }
    constexpr bool intersects(const Rect& other) const
    {
        return other.x <= right() && other.right() >= x && other.y <= top() && other.top() >= y;
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// An affine map of the plane: where the two unit axes and the origin end up.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin{};

    static constexpr Transform translation(Vec2 offset) { return {.origin = offset}; }
    static constexpr Transform scaling(Vec2 factors) { return {.xAxis{factors.x, 0}, .yAxis{0, factors.y}}; }
    static Transform rotation(float degreesClockwise);
    /// A positive x leans the top to the right; a positive y lifts the right side.
    static Transform skewing(Vec2 angles);

    constexpr Vec2 operator()(Vec2 p) const { return xAxis * p.x + yAxis * p.y + origin; }
    /// The upright box around the mapped box.
    Rect operator()(const Rect& box) const;
    /// `inner` first, then this.
    constexpr Transform operator*(const Transform& inner) const
    {
        return {xAxis * inner.xAxis.x + yAxis * inner.xAxis.y, xAxis * inner.yAxis.x + yAxis * inner.yAxis.y,
                (*this)(inner.origin)};
    }
    /// A map that flattens the plane has no inverse and gives the identity.
    Transform inverse() const;
};

} // namespace engine
