// A made-up landscape and a crowd, on which physics and navigation are both measured and tested.
#pragma once

#include "engine/content/assets/Mesh.h"
#include "engine/maths/Random.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/physics/colliders/Terrain.h"

#include <cmath>
#include <vector>

namespace Torvane {

// A closed cube of edge 1 around the origin.
inline void MakeCube(Mesh& mesh) {
    // Bits 0, 1 and 2 of i choose x, y and z, so corner 5 (binary 101) lies at (0.5, -0.5, 0.5).
    // The indices below rely on this numbering.
    for (int i = 0; i < 8; ++i) mesh.positions.push_back(Vector3(i & 1, i >> 1 & 1, i >> 2) - 0.5f);
    mesh.indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                    2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    mesh.Finish();
}

inline void AppendTriangles(std::vector<Vector3>& triangles, const Mesh& mesh, const Matrix4& placement) {
    for (const uint32_t index : mesh.indices) triangles.push_back(MultiplyPoint(placement, mesh.positions[index]));
}

// Hills of up to 60 degrees, strewn with crates, tilted rocks and trunks. Needs a world.
struct ProvingGround {
    static constexpr float CellSize = 4;

    // The heights must be filled before a prop is added, since AddProp sets it on the ground
    // through RandomPoint. The terrain and the rocks are given the addresses of data and cube, so
    // a ground has to stay where it was built.
    ProvingGround(float side, int propCount) : side(side) {
        MakeCube(cube);
        data.size = {side, 40, side};
        // Samples, not cells: a side of 200 gives 50 cells and 51 samples along each edge. A side
        // that is a multiple of 4 puts the last sample right on the edge.
        data.resolution = int(side / CellSize) + 1;
        for (int i = 0; i < data.resolution * data.resolution; ++i) {
            const Vector2 at = Vector2(i % data.resolution, i / data.resolution) * CellSize;
            const float crags = std::max(0.f, std::sin(at.x / 31 + 1) * std::sin(at.y / 37 + 2));
            // Stays within 20 ± (8 + 11), from 1 to 39, and so inside the height of 40 given
            // above.
            data.heights.push_back(20 + 8 * std::sin(at.x / 60) * std::cos(at.y / 45) +
                                   11 * crags * std::sin(at.x / 6) * std::cos(at.y / 7));
        }
        const Ref<SceneObject> ground = SceneObject::Create("Ground");
        terrain = ground->AddComponent<Terrain>([&](Terrain& added) { added.data = &data; });
        ground->AddComponent<TerrainCollider>();
        for (int i = 0; i < propCount; ++i) AddProp(i % 3);
    }

    Vector3 RandomPoint() {
        const float x = random.Range(5.f, side - 5), z = random.Range(5.f, side - 5);
        return {x, data.HeightAt(x, z), z};
    }

    // Every prop counts as its box.
    std::vector<Vector3> Triangles() const {
        std::vector<Vector3> triangles;
        for (int z = 0; z + 1 < data.resolution; ++z) {
            for (int x = 0; x + 1 < data.resolution; ++x) {
                // Two triangles to a cell, split from (1, 0) to (0, 1) and wound like the cube's
                // top; 51 samples give 50 × 50 × 2 = 5000 of them.
                for (const Vector2Int& step : {Vector2Int(0, 0), {0, 1}, {1, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                    const Vector2Int at = Vector2Int(x, z) + step;
                    triangles.emplace_back(float(at.x) * CellSize, data.Height(at.x, at.y), float(at.y) * CellSize);
                }
            }
        }
        for (const Ref<Collider>& prop : props) AppendTriangles(triangles, cube, prop->GetTransform()->LocalToWorld());
        return triangles;
    }

    float side;
    // The fixed seed repeats the same ground in each run. Headings and walkers draw from it too,
    // so a changed order of calls changes all that follows.
    RandomGenerator random{7};
    TerrainData data;
    Mesh cube;
    Ref<Terrain> terrain;
    std::vector<Ref<Collider>> props;

private:
    void AddProp(int kind) {
        const Ref<SceneObject> prop = SceneObject::Create("Prop");
        const Vector3 position = RandomPoint();
        const float yaw = random.Range(0.f, 360.f), tilt = kind == 1 ? random.Range(0.f, 60.f) : 0;
        prop->GetTransform()->SetPose(position, Euler(tilt, yaw, 0));
        // Each scale of a crate or rock comes out between 0.5 and 5.5, never flat. The trunk's
        // collider of height 1 is stretched to 8.
        prop->GetTransform()->SetLocalScale(kind == 2 ? Vector3(1, 8, 1) : 3.f + 2.5f * random.InUnitSphere());
        if (kind == 0) props.push_back(prop->AddComponent<BoxCollider>());
        if (kind == 1) props.push_back(prop->AddComponent<MeshCollider>([&](auto& rock) { rock.SetMesh(&cube); }));
        if (kind == 2) props.push_back(prop->AddComponent<CapsuleCollider>([](auto& trunk) { trunk.SetHeight(1); }));
    }
};

// Picks a new heading about once a second, and keeps away from the edge of the ground.
struct RandomHeading {
    static constexpr float Speed = 6;

    Vector3 NextStep(ProvingGround& ground, Vector3 position) {
        // A draw of 20 holds the heading for 21 steps, this one included; the initial 0 makes the
        // first call draw.
        if (stepsLeft-- <= 0) {
            stepsLeft = ground.random.Range(20, 80);
            heading = Euler(0, ground.random.Range(0.f, 360.f), 0) * Directions::Forward;
        }
        const Vector3 inwards(ground.side / 2 - position.x, 0, ground.side / 2 - position.z);
        // The larger distance makes the margin a square: with a side of 200, x = 185 is 85 from
        // the middle, above 80, so the walk turns back. That heading lasts until the next draw.
        if (std::max(std::abs(inwards.x), std::abs(inwards.z)) > ground.side / 2 - 20) heading = Normalized(inwards);
        return heading * (Speed * Time::FixedStep);
    }

    Vector3 heading;
    int stepsLeft = 0;
};

// A character that is pressed to the ground as a player is.
struct RandomWalker {
    explicit RandomWalker(ProvingGround& ground) {
        const Ref<SceneObject> object = SceneObject::Create("Walker");
        const Vector3 middle(ground.side / 2);
        // Pulls the point out of the margin in which NextStep turns back: with a side of 200, x =
        // 5 becomes 100 - 95 × 0.8 = 24.
        Vector3 start = middle + (ground.RandomPoint() - middle) * (1 - 40 / ground.side);
        start.y = ground.terrain->HeightAt(start) + 6;
        object->GetTransform()->SetPosition(start);
        mover = object->AddComponent<CapsuleMover>([](CapsuleMover& added) {
            added.SetCenter({0, 1, 0});
            added.SetRadius(0.35f);
        });
    }

    Vector3 Position() const { return mover->GetTransform()->Position(); }
    void Step(ProvingGround& ground) {
        // Gravity acts as a constant downward speed here, as nothing adds up between steps.
        mover->Move(heading.NextStep(ground, Position()) + Physics::Gravity * Time::FixedStep);
    }

    Ref<CapsuleMover> mover;
    RandomHeading heading;
};

} // namespace Torvane
