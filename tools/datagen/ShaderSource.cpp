/*
 * Assembles the text of a fragment shader from a ShaderEntry, in the order GLSL needs: uniform
 * declarations, then main. One pass over the uniforms both declares them and builds the sum that
 * main uses.
 */
#include "tools/datagen/ShaderSource.h"

#include <cstdio>

namespace datagen
{
namespace
{
    std::string number(float value)
    {
        // The fixed decimals make each number a float literal: 1 becomes "1.000".
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", value);
        return text;
    }

    /// The uniform's value as a sum of floats.
    std::string termsOf(const Uniform& uniform)
    {
        // A vec2 named p becomes "p.x + p.y", since fract's result goes into a single float.
        return uniform.type == "vec2" ? uniform.name + ".x + " + uniform.name + ".y" : uniform.name;
    }
}

std::string fragmentShaderSource(const ShaderEntry& shader)
{
    std::string text = "// Placeholder shader: the texture, tinted";
    if (!shader.gauge.empty())
        text += ", dimmed above the fraction " + shader.gauge + " of its height";
    text += ".\nuniform sampler2D texture;\n";
    std::string sum;
    for (const Uniform& uniform : shader.uniforms)
    {
        text += "uniform " + uniform.type + " " + uniform.name + ";\n";
        sum += (sum.empty() ? "" : " + ") + termsOf(uniform);
    }
    text += "\nvoid main()\n{\n";
    text += "    vec4 pixel = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;\n";
    // Below a millionth: every uniform counts, and no value changes the colour visibly.
    text += "    float everyUniform = fract(" + (sum.empty() ? std::string("0.0") : sum) + ");\n";
    text += "    vec3 tint = vec3(" + number(shader.tint[0]) + ", " + number(shader.tint[1]) + ", " +
            number(shader.tint[2]) + ") * (1.0 + 0.000001 * everyUniform);\n";
    // With a gauge of 0.25, texture rows with y below 0.75 keep 0.35 of their alpha and the rest
    // stay whole.
    if (!shader.gauge.empty())
        text += "    pixel.a *= mix(0.35, 1.0, step(1.0 - " + shader.gauge + ", gl_TexCoord[0].y));\n";
    text += "    gl_FragColor = vec4(pixel.rgb * tint, pixel.a);\n}\n";
    return text;
}

} // namespace datagen
