#ifndef TESTS_PARTICLES_PARTICLEBLOCKSAMPLES_H
#define TESTS_PARTICLES_PARTICLEBLOCKSAMPLES_H

// Particle system blocks shared by the tests and the fuzzer's seeds.
namespace particles
{
    /// A system with every kind of emitter and affector and every key they read.
    const char* const everyKind = R"(ParticleSystem
{
	name sparks
	active 1
	allowedParticles 300
	position { x 10 y 20 z 0 }
	direction { x 0 y 1 z 0 }
	PointEmitter
	{
		name point
		imageName dot
		imageName star
		emissionRate 40
		direction { x 1 y -2 z 0 }
		minSpeed 1.5
		maxSpeed 2.25
		minTTL 0.5
		maxTTL 1.75
		angle 40
		colourRangeStart { r 10 g 20 b 30 a 40 }
		colourRangeEnd { r 200 g 100 b 50 a 255 }
		durationMin 0.3
		durationMax 0.7
		repeatDelayMin 0.1
		repeatDelayMax 0.2
		particle emitter
		imageIdx 2
		emitted 1
		startTime 0.25
		enabled 1
	}
	RectangleEmitter
	{
		emissionRate 25
		position { x 5 y 5 z 0 }
		minScale { x 0.5 y 0.5 z 1 }
		maxScale { x 2 y 3 z 1 }
		RectangleFloat area
		{
			point { x -20 y -10 }
			point { x 20 y -10 }
			point { x 20 y 10 }
			point { x -20 y 10 }
		}
		enabled 0
	}
	CircleEmitter
	{
		emissionRate 30
		durationMax 0
		area { center { pound 1 x 7 y 8 } }
	}
	RingEmitter
	{
		emissionRate 30
		innerSizeX 0.25
		innerSizeY 0.75
		durationMax 0
	}
	LinearForceAffector
	{
		force { x 1 y 2 z 3 }
		forceApplication average
		fixTime 4
		applicationRate 2.5
		target { x 9 y 8 z 7 }
		custom kept
	}
	DirectionRandomizerAffector
	{
		randomness 0.3
		scope 0.7
		keepVelocity 0
	}
	ScaleAffector
	{
		scale { x 0.5 y -0.25 }
	}
	ColourFaderAffector
	{
		color0 { r 1 g 0.5 b 0 a 1 }
		color1 { r 0 g 0 b 1 a 0.3 }
		changeStateValue0 0.4
		changeStateValue1 1
		scaleColorFactor 0.2
	}
	RotationAffector
	{
		axe { x 1 y 2 z 0 }
		rotationSpeedRangeStart 1
		rotationSpeedRangeEnd 3
		rotationRangeStart 10
		rotationRangeEnd 20
	}
}
)";

    /// A template and an instance of it that moves its emitter.
    const char* const templateAndInstance =
        "template ParticleSystem fire\n{\nallowedParticles 20\nPointEmitter\n{\nemissionRate 5\n}\n}\n"
        "fire\n{\nname campfire\nposition { x 3 y 4 z 0 }\n}\n";

    /// Blocks cut short, a nested block of an unknown type and a shape child.
    const char* const oddBlocks[] = {
        "ParticleSystem\n{\nRingEmitter\n{\ninnerSizeX 0.1\nemissionRate 7",
        "ParticleSystem\n{\nMystery\n{\nallowedParticles 3\nInner\n{\n}\n}\nallowedParticles 9\n}\n",
        ("ParticleSystem\n{\nactive 1\nPointEmitter\n{\nShape\n{\nenableFill 1\n}\nemissionRate 1000\n}\n"
         "ColourFaderAffector\n{\ncolor7 { r 2 g -1 }\nchangeStateValue7 0\n}\n}\n"),
    };
}

#endif
