#ifndef MIVOM_DIRECTIONALLIGHT_H
#define MIVOM_DIRECTIONALLIGHT_H

#include "Graphics/PointLight.h"

namespace mivom
{
    /// A light that shines one way: a single cone around a direction, lit as one sector
    /// whose far side is the straight chord between the cone's two edges at the light's
    /// reach. It draws as a point light does; its sector count plays no part.
    class DirectionalLight : public PointLight
    {
    public:
        /// Direction and aperture 0.
        DirectionalLight();
        DirectionalLight(int id, bool dynamic);

        /// Angles in degrees; the aperture is the cone's full opening angle.
        DirectionalLight(const mivop::Vector2<float>& position, float intensity, float radius, float direction,
                         float aperture, const Color& color);
        DirectionalLight(int id, bool dynamic, const mivop::Vector2<float>& position, float intensity, float radius,
                         float direction, float aperture, const Color& color);

        ~DirectionalLight() override = default;

        /// Rebuilds the cone's lit triangles against the obstacles.
        void update(const ObstacleMap& obstacles) override;

        /// True.
        bool isDirectional() const override { return true; }

        float getDirection() const { return direction; }
        void setDirection(float degrees) { direction = degrees; }

        float getAperture() const { return aperture; }
        void setAperture(float degrees) { aperture = degrees; }

    private:
        float direction = 0.f;
        float aperture = 0.f;
    };
}

#endif
