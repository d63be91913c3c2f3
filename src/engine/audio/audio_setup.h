#pragma once

namespace tf {

class Application;

/// Registers the sound classes: sources, the listener and clips.
void RegisterAudioTypes();

/// Opens the sound device and hooks the playback clocks and the listener into the frame.
void InstallAudio(Application& application);

}  // namespace tf
