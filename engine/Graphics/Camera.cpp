/*
 * Moves a view through the world frame by frame and reacts to events about its target, its map and
 * shaking. followTarget and setPendingMove record a displacement in pendingMove and flag it with
 * pendingMoveSet, while a shake request arms shakeSign; update then works these off and hands the
 * view to the off-screen image. The pending move is measured from the centre at that moment, so it
 * is not a destination and goes stale once the view moves. shakeOffset remembers what the last
 * shake step added to the centre so that it can be taken back. Target and map are borrowed
 * pointers, whereas the matrix array is owned.
 */
#include "Graphics/Camera.h"

#include <cmath>

#include "Core/EngineEventType.h"
#include "Core/Event.h"
#include "Core/SFMLManager.h"
#include "Geometry/FloatHelpers.h"
#include "Graphics/LightManager.h"
#include "Graphics/Sprite.h"
#include "utils/Random.h"

namespace mivom
{
    namespace
    {
        /// -1 for an even draw, +1 for an odd one.
        float randomSign()
        {
            return tools::random() % 2 == 0 ? -1.f : 1.f;
        }

        /// v / t * k truncated toward zero, t being the single-precision 0.1 taken as a
        /// double: the grid of 0.01 that shake values lie on.
        long long gridIndex(float value, int k)
        {
            // 0.1f widened to double is slightly above 0.1, so round values fall just short of
            // their index: 5 with k = 10 gives 499.99999 and truncates to 499.
            const double t = static_cast<double>(0.1f);
            return static_cast<long long>(static_cast<double>(value) / t * k);
        }

        /// A random value of the range (a, b) on a grid of 0.01, running from a upwards over
        /// the width of the range (also when a > b).
        float randomStep(float a, float b)
        {
            // With a = 1 and b = 5 the indices are 99 and 499, so span is 400 and a non-negative
            // draw gives results from 0.99 to 4.99. Equal bounds give a span of 0, and the + 1 in
            // the modulo then avoids a division by zero.
            long long span = gridIndex(b, 10) - gridIndex(a, 10);
            // Reversed bounds such as a = 5 and b = 1 give -400; the negated k turns that into
            // 400, and the results run from 4.99 to 8.99.
            if (span < 0)
                span = gridIndex(b, -10) - gridIndex(a, -10);
            const long long n = tools::random() % (span + 1) - gridIndex(a, -10);
            const double t = static_cast<double>(0.1f);
            return static_cast<float>(static_cast<double>(n) * t * t);
        }

        /// The light map covers the world from this corner on.
        void placeLightMap(const mivop::Vector2<float>& corner)
        {
            LightManager::getInstance()->setLightMapPosition(corner);
        }

        /// The light map's size in whole pixels; (0, 0) before it is made.
        mivop::Vector2<float> lightMapSize()
        {
            const sf::RenderTexture* map = LightManager::getInstance()->getLightMap();
            if (!map)
                return mivop::Vector2<float>();
            return mivop::Vector2<float>(static_cast<float>(map->getSize().x), static_cast<float>(map->getSize().y));
        }
    }

    Camera::Camera()
        : clampToMapEnabled(false),
          followEnabled(false),
          target(nullptr),
          map(nullptr),
          matrix(nullptr),
          previousMapId(-1),
          pendingMoveSet(false),
          shake(CameraShake::getDefault()),
          shakeSign(0),
          timeSinceFlip(0.f)
    {
    }

    Camera::Camera(const sf::FloatRect& rectangle) : Camera()
    {
        reset(rectangle);
    }

    Camera::Camera(const mivop::Vector2<float>& centre, const mivop::Vector2<float>& size) : Camera()
    {
        setCenter(centre.getX(), centre.getY());
        setSize(size.getX(), size.getY());
    }

    Camera::Camera(const mivop::GeomShape<float>& shape) : Camera()
    {
        setCenter(shape.getCenter().x, shape.getCenter().y);
        setSize(shape.getWidth(), shape.getHeight());
    }

    // The matrix pointer starts null instead of being shared, because each camera deletes its own
    // array in the destructor.
    Camera::Camera(const Camera& other)
        : sf::View(other),
          EventObserver(other),
          clampToMapEnabled(other.clampToMapEnabled),
          followEnabled(other.followEnabled),
          target(other.target),
          map(other.map),
          matrix(nullptr),
          previousMapId(other.previousMapId),
          pendingMoveSet(false),
          shake(other.shake),
          shakeSign(other.shakeSign),
          timeSinceFlip(other.timeSinceFlip)
    {
    }

    Camera& Camera::operator=(const Camera& other)
    {
        if (this == &other)
            return *this;
        sf::View::operator=(other);
        clampToMapEnabled = other.clampToMapEnabled;
        followEnabled = other.followEnabled;
        target = other.target;
        map = other.map;
        previousMapId = other.previousMapId;
        pendingMove = other.pendingMove;
        // Copies the nine values into this camera's own array; taking over the pointer would make
        // two destructors delete the same memory.
        if (other.matrix)
            setMatrix(other.matrix);
        else
        {
            delete[] matrix;
            matrix = nullptr;
        }
        return *this;
    }

    // The observer base removes every registration, so that nothing notifies a dead camera.
    Camera::~Camera()
    {
        // The window manager keeps cameras by pointer: it must not keep this one.
        if (SFMLManager* sfml = SFMLManager::getExistingInstance())
            sfml->forgetCamera(this);
        delete[] matrix;
    }

    void Camera::update()
    {
        trackCurrentMap();

        SFMLManager* sfml = SFMLManager::getInstance();
        // The shake goes before the pending move: its closing step zeroes pendingMove, so a follow
        // step due in the same frame then moves nothing.
        if (shakeSign != 0)
            stepShake(sfml->getFrameTime());

        if (pendingMoveSet)
        {
            // A pending move of (50, 0) shifts the view by 10 and the other 40 are dropped, not
            // kept for later frames. A new followTarget measures those 40 afresh and the next step
            // is 8, which makes the approach slow down near the target.
            const mivop::Vector2<float> step = pendingMove / 5.f;
            pendingMove.set(0.f, 0.f);
            moveBy(step);
            pendingMoveSet = false;
        }

        // setView stores a copy of the view, so this has to follow the frame's moves; later
        // changes to the camera do not reach the image by themselves.
        if (sf::RenderTexture* image = sfml->getRenderTexture())
            image->setView(*this);
    }

    void Camera::stepShake(float dt)
    {
        // Time is up: the last offset must be taken back before it is cleared, or the view would
        // stay displaced. A shakeSign of 0 keeps update from coming here again.
        if (shake.shakeTime <= 0.f)
        {
            moveBy(-shakeOffset);
            shakeSign = 0;
            setRotation(0.f);
            shakeOffset.set(0.f, 0.f);
            pendingMove.set(0.f, 0.f);
            return;
        }

        // Undo the last step before taking a new one.
        setRotation(0.f);
        pendingMove -= shakeOffset;
        moveBy(-shakeOffset);

        // The draws come in this order: sign of x, x, sign of y, y, rotation.
        const float signX = randomSign();
        const float x = randomStep(shake.minXY.getX(), shake.maxXY.getX()) * signX;
        const float signY = randomSign();
        const float y = randomStep(shake.minXY.getY(), shake.maxXY.getY()) * signY;
        shakeOffset.set(x, y);
        moveBy(shakeOffset);
        // The rotation was reset to 0 above, so this sets an angle rather than adding to the
        // previous one. With bounds of 0 and 0.5 the view leans up to 0.49 degrees to the side
        // given by shakeSign.
        rotate(randomStep(shake.minRotation, shake.maxRotation) * static_cast<float>(shakeSign));

        // The timer grows after this test, so there is at most one flip per step. At frequency 60
        // and 0.016 s frames it reads 0, 0.016 and 0.032 on the first three steps, and the third
        // one flips.
        if (timeSinceFlip > 1.f / static_cast<float>(shake.frequency))
        {
            timeSinceFlip = 0.f;
            shakeSign = -shakeSign;
            // Factors below 1 make the shake die down: with 0.5, an upper bound of 5 becomes 2.5
            // after one flip and 1.25 after two. This alters the camera's own record, not the
            // sender's.
            const float offsetFactor = shake.amplificationOffset;
            shake.minXY.set(shake.minXY.getX() * offsetFactor, shake.minXY.getY() * offsetFactor);
            shake.maxXY.set(shake.maxXY.getX() * offsetFactor, shake.maxXY.getY() * offsetFactor);
            shake.maxRotation *= shake.amplificationR;
            shake.minRotation *= shake.amplificationR;
        }

        shake.shakeTime -= dt;
        timeSinceFlip += dt;
    }

    bool Camera::getTargetPosition(mivop::Vector2<float>& position) const
    {
        // The cast yields null for a missing target as well as for a graphic that is not a sprite;
        // position is then left untouched.
        const Sprite* sprite = dynamic_cast<const Sprite*>(target);
        if (!sprite)
            return false;
        position = sprite->getPosition(0);
        return true;
    }

    void Camera::followTarget()
    {
        mivop::Vector2<float> position;
        if (!followEnabled || !getTargetPosition(position))
            return;
        // Replaces any earlier pending move instead of adding to it.
        pendingMove = position - toVector(getCenter());
        pendingMoveSet = true;
    }

    void Camera::onEvent(Event* event)
    {
        if (!event)
            return;
        switch (event->getType())
        {
        case GraphicMoved:
            if (event->data)
                placeLightMap(*static_cast<mivop::Vector2<float>*>(event->data));
            break;
        case GraphicPositionSet:
        {
            // The light map runs 30 pixels past the view: centre it on the view.
            const mivop::Vector2<float> size = lightMapSize();
            // For a light map of 830 by 630 the half size is (400, 300), so a view centred on
            // (500, 400) puts the map's corner at (100, 100). That is the top-left corner of an
            // 800 by 600 view, and the extra 30 pixels lie to the right and below.
            const mivop::Vector2<float> half((size.getX() - 30.f) / 2.f, (size.getY() - 30.f) / 2.f);
            placeLightMap(toVector(getCenter()) - half);
            break;
        }
        case MapChanged:
            onMapChanged(static_cast<Map*>(event->data));
            break;
        case CameraShakeRequested:
        {
            if (!event->data)
                break;
            shake = *static_cast<const CameraShake*>(event->data);
            // stepShake divides by the frequency, so a record with 0 or less must not start a
            // shake.
            if (std::fabs(shake.shakeTime) < mivop::zeroTolerance || shake.frequency <= 0)
            {
                shakeSign = 0;
                break;
            }
            // A shake may still be running: its offset has to leave the view before being zeroed,
            // otherwise it would become part of the centre for good.
            moveBy(-shakeOffset);
            shakeOffset.set(0.f, 0.f);
            shakeSign = 1;
            break;
        }
        default:
            break;
        }
    }

    void Camera::setTarget(Graphic* graphic)
    {
        if (!graphic)
            return;
        target = graphic;
        // The target is already assigned here, so setMap does not move the view to the map's
        // corner. Registering with the target is left to setFollow and setClampToMap.
        if (Map* parent = graphic->getParent())
            setMap(parent);
    }

    void Camera::observeTarget()
    {
        if (!target)
            return;
        // Removing first keeps repeated calls, from setFollow and setClampToMap alike, from
        // registering the camera twice.
        target->removeObserver(GraphicPositionSet, this);
        target->addObserver(GraphicPositionSet, this);
    }

    void Camera::setFollow(bool on)
    {
        followEnabled = on;
        if (!on || !target)
            return;
        observeTarget();
        mivop::Vector2<float> position;
        // Once the view is centred on a sprite, followTarget measures a distance of zero, which
        // also overwrites an older pending move.
        if (getTargetPosition(position))
            setCenter(toSfVector(position));
        followTarget();
    }

    void Camera::setClampToMap(const mivop::Vector2<float>& vector)
    {
        clampVector = vector;
        clampToMapEnabled = vector.getX() != 1.f && vector.getY() != 1.f;
        if (clampToMapEnabled && target)
        {
            observeTarget();
            clampToMap();
        }
    }

    void Camera::snapToTarget()
    {
        if (!target)
            return;
        // The follow move is applied in full and cleared before clamping, so that the second
        // moveBy below adds just the clamp's correction and does not repeat the follow move.
        if (followEnabled)
        {
            followTarget();
            moveBy(pendingMove);
            pendingMove.set(0.f, 0.f);
        }
        if (clampToMapEnabled)
            clampToMap();
        moveBy(pendingMove);
        pendingMoveSet = false;
        pendingMove.set(0.f, 0.f);
    }

    void Camera::setPendingMove(float x, float y)
    {
        pendingMove.set(x, y);
        pendingMoveSet = true;
    }

    void Camera::setPendingMove(const mivop::Vector2<float>& move)
    {
        setPendingMove(move.getX(), move.getY());
    }

    void Camera::zoomOnTarget(float factor)
    {
        const sf::Sprite* sprite = dynamic_cast<const sf::Sprite*>(target);
        if (!sprite)
            return;
        const sf::IntRect rect = sprite->getTextureRect();
        // A view 600 high, a texture rectangle 60 high and a factor of 0.5 give a zoom of 2 * 0.1
        // = 0.2, hence a height of 120. The width shrinks by the same ratio. Factor and view
        // height are divisors and must not be 0.
        zoom((1.f / factor) * (static_cast<float>(rect.height) / getSize().y));
        setCenter(sprite->getPosition() +
                  sf::Vector2f(static_cast<float>(rect.width) / 2.f, static_cast<float>(rect.height) / 2.f));
    }

    sf::FloatRect Camera::getViewRectangle() const
    {
        // The view's rotation is ignored, so during a shake the rectangle, and isInView with it,
        // describe the unrotated view.
        const sf::Vector2f centre = getCenter();
        const sf::Vector2f size = getSize();
        return sf::FloatRect(centre.x - size.x / 2.f, centre.y - size.y / 2.f, size.x, size.y);
    }

    bool Camera::isInView(float x, float y, float width, float height) const
    {
        const sf::FloatRect view = getViewRectangle();
        const bool acrossX = x <= view.left + view.width && view.left <= x + width;
        const bool acrossY = y <= view.top + view.height && view.top <= y + height;
        return acrossX && acrossY;
    }

    void Camera::apply(sf::RenderTarget& renderTarget) const
    {
        renderTarget.setView(*this);
    }

    void Camera::setMatrix(const float values[9])
    {
        // The array is allocated on first use and then reused; values must point to nine floats.
        if (!matrix)
            matrix = new float[9];
        for (int i = 0; i < 9; ++i)
            matrix[i] = values[i];
    }

    void Camera::getMatrix(float values[9]) const
    {
        // Indices 0, 4 and 8 are the diagonal, the ones divisible by 4.
        for (int i = 0; i < 9; ++i)
            values[i] = matrix ? matrix[i] : (i % 4 == 0 ? 1.f : 0.f);
    }
}
