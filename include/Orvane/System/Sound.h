#pragma once

#include <memory>
#include <string>

#include <Orvane/System/Base.h>
#include <Orvane/Third_party/SDL_mixer_ext.h>

namespace Orvane::Component {
class Music;
}

namespace Orvane::System {

/// The sound system: the music mix and the requested sounds. It only reacts to the store: the
/// music that `Game:music` points at is started, stopped, faded, remixed for the player's
/// position and paused with the game as the `Music:*` signals and `Music:fade` ask; code-lock
/// sounds (one per frame) and every "play_sound" request are played once. The music's playing
/// position is kept in `<music entity>:resume_at` (seconds) at every stop, fade-out and save.
/// A save loaded from the menus (Savegame:loaded true) fades out the music of the game left,
/// before the saved game's music starts.
class Sound : public Base {
  public:
    /// Opens the audio device; without one the game runs silent, after a warning.
    explicit Sound(Content& content);

    /// One frame. Reads `Music:volume` every frame (fatal when absent) and `Sounds:volume` when
    /// a sound plays; both are settings 0..10 taken as tenths.
    void run() override;

  private:
    /// `resume_at` of the music := the playing position of its first track, in seconds; a
    /// music without tracks has no position, and its `resume_at` stays as it was.
    void keep_position(const Component::Music& music);
    /// Plays the `sound` component of `entity` once at the sounds volume.
    void play_effect(const std::string& entity, double panning);
    /// After a save was loaded from the menus: fades out the music heard before, which the
    /// game left (the store may no longer hold it, or the restored game may have replaced it
    /// already), and keeps it until its fade has ended. Its position is not kept: the saved
    /// game has its own.
    void leave_music();

    Third_party::SDL_mixer_ext m_mixer;
    /// Game:music as the last run left it: the music heard.
    std::shared_ptr<Component::Music> m_heard;
    /// A music left by a load, held while it fades out.
    std::shared_ptr<Component::Music> m_leaving;
};

} // namespace Orvane::System
