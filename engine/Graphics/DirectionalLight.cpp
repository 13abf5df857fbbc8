/*
 * Lights a single cone by turning direction and aperture into two edge points and passing them,
 * with the obstacles' shadow edges, to the point light's sector routine.
 */
#include "Graphics/DirectionalLight.h"

#include <cmath>

namespace mivom
{
    DirectionalLight::DirectionalLight() {}

    DirectionalLight::DirectionalLight(int id, bool dynamic) : PointLight(id, dynamic) {}

    DirectionalLight::DirectionalLight(const mivop::Vector2<float>& position, float intensity, float radius,
                                       float direction, float aperture, const Color& color)
        : PointLight(position, intensity, radius, 0, color), direction(direction), aperture(aperture)
    {
    }

    DirectionalLight::DirectionalLight(int id, bool dynamic, const mivop::Vector2<float>& position, float intensity,
                                       float radius, float direction, float aperture, const Color& color)
        : PointLight(id, dynamic, position, intensity, radius, 0, color), direction(direction), aperture(aperture)
    {
    }

    void DirectionalLight::update(const ObstacleMap& obstacles)
    {
        beginTriangles();

        const float axis = direction * 3.14159f / 180.f;
        const float opening = aperture * 3.14159f / 180.f;

        ShadowEdgeList edges;
        collectShadowEdges(obstacles, edges, 1);

        // The cone is one sector: its far side is the chord between its two edges.
        const float a0 = axis - opening / 2.f;
        // Direction 90 and aperture 60 give edges at 60 and 120 degrees; with radius 100 the
        // points are about (50, 86.6) and (-50, 86.6), relative to the light. The chord thus
        // reaches 86.6 along the axis, not 100, and at an aperture of 180 it would pass through
        // the light itself.
        const float a1 = axis + opening / 2.f;
        const mivop::Vector2<float> p0(radius * std::cos(a0), radius * std::sin(a0));
        const mivop::Vector2<float> p1(radius * std::cos(a1), radius * std::sin(a1));
        lightSector(p0, p1, 0, edges);
    }
}
