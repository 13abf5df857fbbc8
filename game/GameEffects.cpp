/*
 * Keeps the state of one screen fade, two shield waves and the resources that draw them, all in
 * file-level variables. An update call moves the timers by the frame time, and a draw call shows
 * what the last update left, so both belong in every frame. The fade is a small state machine
 * whose phase decides which way its timer runs and how alpha follows from it. Shaders and textures
 * are loaded by the first shield or life bar call that needs them and stay until
 * gameDeinitEffects. Shader drawing goes to the manager's render texture and is skipped when the
 * shader did not load.
 */
#include "game/GameEffects.h"

#include <algorithm>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "Core/SFMLManager.h"
#include "Graphics/Sprite.h"
#include "game/GameWrapper.h"

namespace
{
    const char* const fadeImagePath = "../../../Data/Sprites_C/fond_transition.png";
    const float shortestFade = 0.01f;
    const float opaque = 255.f;

    // First index: 0 for levels A and B, 1 for level C; second index: 0 for player 1, 1 for player
    // 2. ShieldResources::waves uses the same order.
    const char* const waveShaderPaths[2][2] = {
        {"../../../Data/Shields/ShieldJoueur1_A.frag", "../../../Data/Shields/ShieldJoueur2_A.frag"},
        {"../../../Data/Shields/ShieldJoueur1_C.frag", "../../../Data/Shields/ShieldJoueur2_C.frag"}};
    const char* const lifeBarShaderPath = "../../../Data/Shields/shaderVie.frag";
    const char* const shieldAPath = "../../../Data/Shields/Shield_A.png";
    const char* const shieldCPath = "../../../Data/Shields/Shield_C.png";
    const char* const lifeBarPath = "../../../Data/Shields/BarreVie.png";
    const float shieldCRotation = -25.f;
    const float waveSeconds = 1.2f;
    const float lifeBarTimePerIndex = 500.f;

    // The overlay is owned here: it is deleted before it is replaced and again at shut-down.
    struct GameFade
    {
        mivom::Sprite* overlay = nullptr;
        // Seconds spent in the phase while fading in or holding, but seconds left while fading
        // out.
        float timer = 0.f;
        float fadeIn = 0.f;
        float hold = 0.f;
        float fadeOut = 0.f;
        short phase = GameFadeIdle;
        int alpha = 0;
    };

    // A wave runs while timeLeft is above 0; the angle of a finished wave simply stays until the
    // next start.
    struct GameShieldWave
    {
        float angle = 0.f;
        float timeLeft = 0.f;
    };

    /// A fragment shader and whether it could be loaded.
    struct Effect
    {
        sf::Shader shader;
        bool loaded = false;

        void load(const char* path)
        {
            // Where shaders are unavailable the file is not even tried; loaded then stays false
            // and the draw functions return early.
            loaded = sf::Shader::isAvailable() && shader.loadFromFile(path, sf::Shader::Fragment);
        }
    };

    /// A texture and the sprite that shows it.
    struct Picture
    {
        // The sprite keeps a pointer to this texture, so a loaded Picture must stay where it is: a
        // copy's sprite would still point at the old texture.
        sf::Texture texture;
        sf::Sprite sprite;

        void load(const char* path, float originX, float originY, float rotation)
        {
            if (texture.loadFromFile(path))
                sprite.setTexture(texture, true);
            // The origin is the image point that lands on the sprite's position and that it turns
            // around.
            sprite.setOrigin(originX, originY);
            sprite.setRotation(rotation);
        }
    };

    /// What the shields and the life bar are drawn with; [0] levels A and B, [1] level C.
    struct ShieldResources
    {
        Effect waves[2][2];
        Effect lifeBar;
        Picture shieldA;
        Picture shieldC;
        Picture bar;
    };

    GameFade fade;
    GameShieldWave waves[2];
    ShieldResources* shields = nullptr;

    GameShieldWave& waveOf(int player)
    {
        return waves[player == 1 ? 0 : 1];
    }

    void setOverlayAlpha(float alpha)
    {
        // Limited before the cast, because a frame can overshoot the end of a phase: a timer of
        // 1.25 in a 1 s fade-in gives 318.75, stored as 255.
        fade.alpha = static_cast<int>(std::min(std::max(alpha, 0.f), opaque));
        if (fade.overlay)
            gameSetColor(gameMakeColor(0, 0, 0, static_cast<std::uint8_t>(fade.alpha)), fade.overlay);
    }

    void drawThrough(const sf::Sprite& sprite, const Effect& effect)
    {
        sf::RenderTexture* frame = mivom::SFMLManager::getInstance()->getRenderTexture();
        if (frame && effect.loaded)
            frame->draw(sprite, &effect.shader);
    }
}

// The fade

void gameInitTransition()
{
    gameLoadImage("fond_transition", fadeImagePath, "");
    // Deleted before the state is reset, since the reset clears the only pointer to it.
    gameDeleteObject(fade.overlay);
    fade = GameFade();
    fade.overlay = gameCreateImageSprite("fond_transition");
}

void gameStartFade(float fadeIn, float hold, float fadeOut)
{
    // The minimum keeps the divisions in gameUpdateFade away from zero.
    fade.fadeIn = fadeIn > 0.f ? fadeIn : shortestFade;
    fade.hold = hold > 0.f ? hold : shortestFade;
    fade.fadeOut = fadeOut > 0.f ? fadeOut : shortestFade;
    fade.phase = GameFadeIn;
    fade.timer = 0.f;
}

void gameUpdateFade()
{
    const float dt = gameGetFrameTime();
    switch (fade.phase)
    {
    case GameFadeIn:
        fade.timer += dt;
        setOverlayAlpha(fade.timer / fade.fadeIn * opaque);
        if (fade.timer >= fade.fadeIn)
        {
            // Time beyond the end of the phase is dropped, so each phase lasts a whole number of
            // frames and at least one.
            fade.phase = GameFadeHold;
            fade.timer = 0.f;
        }
        break;
    case GameFadeHold:
        fade.timer += dt;
        setOverlayAlpha(opaque);
        if (fade.timer >= fade.hold)
        {
            fade.phase = GameFadeOut;
            // Starts full and counts down: with fadeOut 1 s and frames of 0.25 s the alphas are
            // 191, 127, 63 and 0.
            fade.timer = fade.fadeOut;
        }
        break;
    case GameFadeOut:
        fade.timer -= dt;
        setOverlayAlpha(fade.timer / fade.fadeOut * opaque);
        if (fade.timer <= 0.f)
        {
            fade.phase = GameFadeIdle;
            fade.timer = 0.f;
        }
        break;
    default:
        setOverlayAlpha(0.f);
        break;
    }
}

void gameDrawFade()
{
    gameDraw(fade.overlay);
}

int gameGetFadePhase()
{
    return fade.phase;
}

int gameGetFadeAlpha()
{
    return fade.alpha;
}

// Shields and the life bar

void gameLoadShieldShaders()
{
    // Later calls leave here, so they neither reload anything nor stop a running wave.
    if (shields)
        return;
    shields = new ShieldResources();
    for (int level = 0; level < 2; ++level)
        for (int player = 0; player < 2; ++player)
            shields->waves[level][player].load(waveShaderPaths[level][player]);
    shields->lifeBar.load(lifeBarShaderPath);
    shields->shieldA.load(shieldAPath, 70.f, 70.f, 0.f);
    shields->shieldC.load(shieldCPath, 100.f, 75.f, shieldCRotation);
    shields->bar.load(lifeBarPath, 0.f, 0.f, 0.f);
    waves[0].timeLeft = 0.f;
    waves[1].timeLeft = 0.f;
}

void gameStartShieldWave(int player, float angle)
{
    // Must come before the wave is set: the first load zeroes both timers and would cancel it.
    gameLoadShieldShaders();
    GameShieldWave& wave = waveOf(player);
    wave.timeLeft = waveSeconds;
    wave.angle = angle;
}

void gameUpdateShieldWaves()
{
    gameLoadShieldShaders();
    const float dt = gameGetFrameTime();
    // Runs on below zero without a limit, so users of the time test for 0 or less, not for
    // equality.
    waves[0].timeLeft -= dt;
    waves[1].timeLeft -= dt;
}

void gameStopShieldWave(int player)
{
    gameLoadShieldShaders();
    waveOf(player).timeLeft = 0.f;
}

float gameGetShieldWaveTimeLeft(int player)
{
    return waveOf(player).timeLeft;
}

void gameDrawShieldWave(int player, int levelKind, const mivop::Vector2<float>& position)
{
    gameLoadShieldShaders();
    const GameShieldWave& wave = waveOf(player);
    if (wave.timeLeft <= 0.f)
        return;
    // The shader and the sprite are chosen separately: kind 2 for player 2 takes waves[0][1] here,
    // but shieldC below.
    Effect& effect = shields->waves[levelKind == 3 ? 1 : 0][player == 1 ? 0 : 1];
    if (!effect.loaded)
        return;
    effect.shader.setUniform("iGlobalTime", gameGetElapsedTime());
    effect.shader.setUniform("posX", 0.5f);
    effect.shader.setUniform("posY", 0.5f);
    effect.shader.setUniform("TimeVague", (wave.timeLeft - 0.5f) * 2.f);
    effect.shader.setUniform("Angle", wave.angle);

    sf::Sprite& shield = levelKind == 3 || levelKind == 2 ? shields->shieldC.sprite : shields->shieldA.sprite;
    shield.setPosition(position.getX(), position.getY());
    // Level B draws level C's shield unturned.
    if (levelKind == 2)
        shield.setRotation(0.f);
    drawThrough(shield, effect);
    // Kind 3 draws the same sprite and relies on the turn set at loading, so it is put back.
    if (levelKind == 2)
        shield.setRotation(shieldCRotation);
}

void gameDrawLifeBar(float x, float y, float rotation, float height, int index, float scale)
{
    gameLoadShieldShaders();
    Effect& effect = shields->lifeBar;
    if (!effect.loaded)
        return;
    // Each index shifts the shader's clock, so bars drawn in one frame get different times: index
    // 2 runs 1000 ahead of index 0.
    effect.shader.setUniform("iGlobalTime", gameGetElapsedTime() + static_cast<float>(index) * lifeBarTimePerIndex);
    effect.shader.setUniform("hauteur", height);
    sf::Sprite& bar = shields->bar.sprite;
    // One sprite serves all bars; position, rotation and scale are therefore set anew on each
    // call.
    bar.setPosition(x, y);
    bar.setRotation(rotation);
    bar.setScale(scale, scale);
    drawThrough(bar, effect);
}

void gameDeinitEffects()
{
    gameDeleteObject(fade.overlay);
    fade = GameFade();
    // With the pointer null again, a later shield call would load everything afresh, while the
    // overlay comes back only through gameInitTransition.
    delete shields;
    shields = nullptr;
    waves[0] = GameShieldWave();
    waves[1] = GameShieldWave();
}
