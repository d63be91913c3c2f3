#pragma once

#include <algorithm>
#include <vector>

namespace tf {

class Renderer;
class Camera;
class Light;
class ParticleSystem;
class TrailRenderer;

/// The drawing components that are awake and enabled, kept up to date by their enable and
/// disable hooks, so that a frame walks no scene tree.
struct RenderRegistry {
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<TrailRenderer*> trails;
};

RenderRegistry& Registry();

template <class T>
void Enlist(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void Delist(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}

}  // namespace tf
