/*
 * Exercises the SDL_mixer_ext wrapper on SDL's audio drivers, with every test starting from a
 * closed audio subsystem on the dummy driver and a package of generated tones plus damaged files.
 * Tests load music and sounds through static SDL_mixer_ext calls, then check their state, how long
 * their handles live and, in Captured_mixer, the samples the device writes out. A music handle is
 * a pair: its first member points at a stream read under Music_mixer's lock, its second is the
 * package entry. Sound handles are Mix_Chunk pointers played on sixteen channels tracked in
 * m_available_channels. Fatal loads are checked in death tests that expect exit status 1.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <Packer/Ogg.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Third_party/Music_mixer.h>
#include <Orvane/Third_party/SDL_mixer_ext.h>
#include <Orvane/Utils/error.h>

#include "support/Packages.h"
#include "support/audio.h"

namespace {

using Orvane::Packaged_asset_manager;
using Orvane::Test::sine;
using Orvane::Third_party::Music_stream;
using Orvane::Third_party::SDL_mixer_ext;

// Sample rate in Hz for every generated tone and for the capture checks; a 16-bit stereo frame at
// this rate takes 4 bytes, which is the `* 4` in the byte offsets below.
constexpr int rate = 44100;

// Copies the encoder's char vector into the string form that raw_entry takes.
std::string bytes(const std::vector<char>& v) { return std::string(v.begin(), v.end()); }

/// `ogg` with its first `count` bytes zeroed, as a damaged copy of a sound file.
std::string zeroed_start(std::string ogg, std::size_t count) {
    // min keeps a count larger than the data from running past its end; 64 bytes on a full encoded
    // file wipe the Ogg capture pattern at its start, so the data no longer begins like an Ogg
    // stream.
    std::fill_n(ogg.begin(), std::min(count, ogg.size()), '\0');
    return ogg;
}

/// Music and sounds made once: two looping tones, a long and a short sound.
void load_audio_package() {
    using Orvane::Test::raw_entry;
    // Static, so the encoding runs once per test program while SetUp loads the same entries before
    // each test. a and b differ only in pitch (441 Hz against 1000 Hz) so the capture test can
    // tell them apart by frequency. long.ogg lasts 13 s so a start at 12.5 s lands inside it.
    // long.wav lasts 5 s so sixteen copies are still playing during the channel checks.
    // not_vorbis, both zeroed entries and cut (its first 40 bytes only) feed the fatal-load cases.
    static const std::vector<Orvane::Packer::Entry> entries = {
        raw_entry("musics/a.ogg",
                  bytes(Orvane::Packer::encode_ogg(sine(441, 0.5, 2.0, rate), 2, rate))),
        raw_entry("musics/b.ogg",
                  bytes(Orvane::Packer::encode_ogg(sine(1000, 0.5, 2.0, rate), 2, rate))),
        raw_entry("musics/long.ogg",
                  bytes(Orvane::Packer::encode_ogg(sine(441, 0.5, 13.0, rate), 2, rate))),
        raw_entry("musics/not_vorbis.ogg", std::string(3000, 'x')),
        raw_entry("sounds/tone.wav",
                  bytes(Orvane::Test::encode_wav(sine(441, 0.5, 1.0, rate), 2, rate))),
        raw_entry("sounds/long.wav",
                  bytes(Orvane::Test::encode_wav(sine(441, 0.1, 5.0, rate), 2, rate))),
        raw_entry("sounds/tone.ogg",
                  bytes(Orvane::Packer::encode_ogg(sine(441, 0.5, 1.0, rate), 2, rate))),
        raw_entry("sounds/zeroed.ogg",
                  zeroed_start(
                      bytes(Orvane::Packer::encode_ogg(sine(441, 0.5, 1.0, rate), 2, rate)), 64)),
        raw_entry(
            "sounds/cut.ogg",
            bytes(Orvane::Packer::encode_ogg(sine(441, 0.5, 1.0, rate), 2, rate)).substr(0, 40)),
        raw_entry("musics/zeroed.ogg",
                  zeroed_start(
                      bytes(Orvane::Packer::encode_ogg(sine(441, 0.5, 2.0, rate), 2, rate)), 64)),
    };
    // The death tests' messages name sounds.data as the package these entries come from.
    Orvane::Test::load_packages(entries);
}

/// Every test starts the audio subsystem afresh on the driver it asks for.
class Mixer : public testing::Test {
  protected:
    // Closing the audio subsystem first makes each SDL_mixer_ext in the test open a new device
    // under the driver the test sets; the dummy driver needs no sound hardware.
    void SetUp() override {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        load_audio_package();
    }
    // Closes the device so the next test, or a forked death-test child, starts with no audio
    // thread running.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
};

using MixerDeathTest = Mixer;

// A machine without a sound device runs the game silent: one warning with the library's
// reason, then everything plays on SDL's dummy driver; the next device tries the configured
// driver again.
TEST_F(Mixer, DeviceThatCannotOpenGivesAWarningAndPlaysSilent) {
    // A driver name SDL does not know makes opening the device fail, which is the silent path
    // under test.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        // Standard error is captured around construction only, so the checks see exactly what
        // opening the device printed.
        testing::internal::CaptureStderr();
        SDL_mixer_ext mixer;
        const std::string warnings = testing::internal::GetCapturedStderr();
        // rfind with position 0 matches only at the start, so this checks that the message begins
        // with the prefix.
        EXPECT_EQ(warnings.rfind("Warning: Cannot initialize SDL Mixer (", 0), 0u) << warnings;
        EXPECT_NE(warnings.find("no_such_driver"), std::string::npos) << warnings;
        EXPECT_TRUE(warnings.ends_with("); the game runs without sound\n")) << warnings;
        EXPECT_TRUE(SDL_mixer_ext::silent());
        // SDL now runs on the dummy driver although SDL_AUDIODRIVER still names the unknown one.
        EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");

        auto music = SDL_mixer_ext::load_music("musics/a.ogg");
        SDL_mixer_ext::start_music(music, 0, 1.0);
        auto sound = SDL_mixer_ext::load_sound("sounds/tone.wav");
        SDL_mixer_ext::play_sound(sound, 1.0, 0.5);
        // the stand-in device takes the samples as a device would
        for (int i = 0; i < 500 && SDL_mixer_ext::position(music) <= 0; ++i)
            SDL_Delay(10);
        // The position moving above 0 within about 5 s (up to 500 waits of 10 ms) shows the
        // fallback device really consumes the stream.
        EXPECT_GT(SDL_mixer_ext::position(music), 0.0);
        SDL_mixer_ext::delete_sound(sound);
        SDL_mixer_ext::delete_music(music);
    }
    // Destroying the mixer at the end of the block resets the silent state, so the next device
    // starts from the configured driver.
    EXPECT_FALSE(SDL_mixer_ext::silent());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::internal::CaptureStderr();
    {
        // With a driver that works, the second mixer opens normally, and the empty capture below
        // shows no warning is repeated.
        SDL_mixer_ext mixer;
        EXPECT_FALSE(SDL_mixer_ext::silent());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A missing entry is named as missing; a damaged one at the package it came from, which is the
// file to mend.
TEST_F(MixerDeathTest, MusicOrSoundThatCannotLoadIsFatal) {
    SDL_mixer_ext mixer;
    struct Case {
        std::string file;
        bool music;
        std::string message;
    };
    // Missing entries are matched as plain text. Damaged ones are regular expressions anchored at
    // the start of a line, so only the package name may precede the message on that line. The
    // sound cases accept any decoder reason through `.+`.
    const Case cases[] = {
        {"musics/missing.ogg", true,
         "Cannot load music musics/missing.ogg: no such entry in the packages"},
        // a damaged entry stops at its package: no engine source before it
        {"musics/not_vorbis.ogg", true,
         "(^|\n)sounds\\.data: Cannot load music musics/not_vorbis\\.ogg: not readable as OGG "
         "Vorbis\n"},
        {"musics/zeroed.ogg", true,
         "(^|\n)sounds\\.data: Cannot load music musics/zeroed\\.ogg: not readable as OGG "
         "Vorbis\n"},
        {"sounds/missing.wav", false,
         "Cannot load sound sounds/missing.wav: no such entry in the packages"},
        {"sounds/zeroed.ogg", false,
         "(^|\n)sounds\\.data: Cannot load sound sounds/zeroed\\.ogg: .+"},
        {"sounds/cut.ogg", false, "(^|\n)sounds\\.data: Cannot load sound sounds/cut\\.ogg: .+"},
    };
    // Each EXPECT_EXIT forks a child that runs the load; the child must exit with code 1 and its
    // standard error must match the case's pattern.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.music)
            EXPECT_EXIT(SDL_mixer_ext::load_music(c.file), testing::ExitedWithCode(1), c.message);
        else
            EXPECT_EXIT(SDL_mixer_ext::load_sound(c.file), testing::ExitedWithCode(1), c.message);
    }
}

TEST_F(MixerDeathTest, FatalCheckWhileMusicPlaysEndsWithStatusOneEveryTime) {
    // A normal exit would tear down the streams' package buffers and the mixer's list while the
    // audio thread goes on mixing them (status 139 every time here); a large index makes that
    // teardown longer still.
    std::vector<Orvane::Packer::Entry> entries = {
        Orvane::Test::raw_entry(
            "musics/a.ogg", bytes(Orvane::Packer::encode_ogg(sine(441, 0.5, 2.0, rate), 2, rate))),
        Orvane::Test::raw_entry(
            "musics/b.ogg", bytes(Orvane::Packer::encode_ogg(sine(1000, 0.5, 2.0, rate), 2, rate))),
        Orvane::Test::raw_entry(
            "musics/c.ogg", bytes(Orvane::Packer::encode_ogg(sine(660, 0.5, 2.0, rate), 2, rate))),
    };
    // Twenty thousand one-byte filler entries make the package index large.
    for (int i = 0; i < 20000; ++i)
        entries.push_back(Orvane::Test::raw_entry("data/filler/" + std::to_string(i), "x"));
    Orvane::Test::load_packages(entries);
    // The disk device mixes buffer after buffer with hardly a pause, as fast as it can.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    // The disk driver writes to /dev/null so nothing lands on the file system; a delay of 1 ms
    // between buffers keeps the device mixing almost without pause.
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    // Forked children: the index is built once here, and this process starts no audio thread
    // (the fixture closed the audio subsystem), so forking is safe.
    GTEST_FLAG_SET(death_test_style, "fast");
    // Fifty runs, because the outcome at exit depends on thread timing and a single run could pass
    // by chance.
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EXIT(
            {
                SDL_mixer_ext mixer;
                std::vector<SDL_mixer_ext::Music_handle> musics;
                for (const char* file : {"musics/a.ogg", "musics/b.ogg", "musics/c.ogg"}) {
                    // Each stream starts right after it loads, so all three are being mixed when
                    // the fatal check fires.
                    musics.push_back(SDL_mixer_ext::load_music(file));
                    SDL_mixer_ext::start_music(musics.back(), 0, 1.0);
                }
                // Until the device has mixed the streams (at most a few seconds).
                for (int wait = 0; wait < 3000 && SDL_mixer_ext::position(musics.back()) == 0;
                     ++wait)
                    SDL_Delay(1);
                ORVANE_FAIL("checked while the music plays");
            },
            testing::ExitedWithCode(1), "checked while the music plays");
    }
    // Restores the default style so later death tests in this program fork in the threadsafe way
    // again.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
}

/// Reads a stream's state under the mixer lock: the device mixes the stream meanwhile.
template <typename Read> auto locked(Read read) {
    // The guard lives until read returns, so the value is read while the audio callback cannot
    // change the stream.
    auto lock = Orvane::Third_party::Music_mixer::lock();
    return read();
}

TEST_F(Mixer, MusicVolumeUsesSixtyFourAsFull) {
    SDL_mixer_ext mixer;
    auto music = SDL_mixer_ext::load_music("musics/a.ogg");
    SDL_mixer_ext::start_music(music, 0, 1.0);
    // A volume of 1.0 is stored as 64 on the 0 to 128 scale; 0.5 gives 32 after set_volume below.
    EXPECT_EQ(locked([&] { return music.first->volume(); }), 64);
    EXPECT_TRUE(locked([&] { return music.first->playing(); }));
    SDL_mixer_ext::set_volume(music, 0, 0.5);
    EXPECT_EQ(locked([&] { return music.first->volume(); }), 32);
    SDL_mixer_ext::delete_music(music);
    // delete_music takes the handle by reference and clears its stream pointer.
    EXPECT_EQ(music.first, nullptr);
}

TEST_F(Mixer, FadeInStartsFromThePositionGiven) {
    SDL_mixer_ext mixer;
    auto music = SDL_mixer_ext::load_music("musics/long.ogg");
    // 12.5 s lies half a second before the end of the 13 s file, so the start position is honoured
    // even near the end.
    for (double from : {0.0, 12.5}) {
        SCOPED_TRACE(from);
        // true selects a fade-in, which starts the stream at `from`; the position read right after
        // must lie in [from, from + 0.5).
        SDL_mixer_ext::fade(music, 0, 1.0, true, from);
        const double position = SDL_mixer_ext::position(music);
        EXPECT_GE(position, from);
        EXPECT_LT(position, from + 0.5);
        EXPECT_TRUE(locked([&] { return music.first->playing(); }));
    }
    SDL_mixer_ext::delete_music(music);
}

TEST_F(Mixer, FadeOutKeepsPlayingUntilItEndsAndAZeroFadeHaltsAtOnce) {
    SDL_mixer_ext mixer;
    auto music = SDL_mixer_ext::load_music("musics/a.ogg");
    SDL_mixer_ext::start_music(music, 0, 1.0);
    SDL_mixer_ext::fade(music, 0, 2.0, false, 0);
    EXPECT_TRUE(locked([&] { return music.first->playing(); })) << "a 2 s fade-out has only begun";
    SDL_mixer_ext::pause_music(music, 0);
    EXPECT_TRUE(locked([&] { return music.first->paused(); }));
    SDL_mixer_ext::resume_music(music, 0);
    EXPECT_FALSE(locked([&] { return music.first->paused(); }));
    // A fade-out of zero or a negative duration stops the stream at once instead of fading.
    for (double duration : {0.0, -1.0}) {
        SDL_mixer_ext::start_music(music, 0, 1.0);
        SDL_mixer_ext::fade(music, 0, duration, false, 0);
        EXPECT_FALSE(locked([&] { return music.first->playing(); }));
    }
    SDL_mixer_ext::delete_music(music);
}

TEST_F(Mixer, LiveStreamsCountUntilTheLastCopyGoes) {
    SDL_mixer_ext mixer;
    // live() counts stream objects, so the test measures only the change caused by its own
    // handles.
    const std::size_t before = Music_stream::live();
    auto music = SDL_mixer_ext::load_music("musics/a.ogg");
    auto other = SDL_mixer_ext::load_music("musics/a.ogg");
    EXPECT_EQ(Music_stream::live(), before + 2);
    // The copy shares the stream, so deleting through `music` must not end it.
    auto copy = music;
    SDL_mixer_ext::delete_music(music);
    EXPECT_EQ(Music_stream::live(), before + 2) << "a copy still holds the stream";
    SDL_mixer_ext::delete_music(other);
    EXPECT_EQ(Music_stream::live(), before + 1);
    // Assigning an empty handle drops the last copy, and only then does the count return to where
    // it started.
    copy = {};
    EXPECT_EQ(Music_stream::live(), before);
}

TEST_F(Mixer, ACopyOfAHandleKeptAfterDeleteMusicIsHarmless) {
    SDL_mixer_ext mixer;
    auto music = SDL_mixer_ext::load_music("musics/a.ogg");
    SDL_mixer_ext::start_music(music, 0, 1.0);
    const auto copy = music;
    SDL_mixer_ext::delete_music(music);
    // delete_music cleared only its own handle; the copy still points at the stream object.
    ASSERT_NE(copy.first, nullptr);
    EXPECT_FALSE(copy.second) << "the entry is closed for every copy";
    // Every operation on the stale copy works on a stream the mixer no longer reads.
    SDL_mixer_ext::start_music(copy, 0, 1.0);
    SDL_mixer_ext::set_volume(copy, 0, 0.5);
    SDL_mixer_ext::fade(copy, 0, 1.0, true, 0.5);
    SDL_mixer_ext::fade(copy, 0, 1.0, false, 0);
    SDL_mixer_ext::pause_music(copy, 0);
    SDL_mixer_ext::resume_music(copy, 0);
    SDL_mixer_ext::stop_music(copy, 0);
    EXPECT_GE(SDL_mixer_ext::position(copy), 0.0);
    auto again = copy;
    SDL_mixer_ext::delete_music(again); // a second delete through a copy does nothing more
    EXPECT_EQ(again.first, nullptr);
    SDL_Delay(150); // the device mixes a few buffers meanwhile
}

TEST_F(Mixer, AStreamWhoseHandlesAreAllDroppedLeavesTheMixer) {
    SDL_mixer_ext mixer;
    // Keeps a copy of the package entry to observe when the last music handle closes it.
    Orvane::Packaged_asset entry;
    {
        auto music = SDL_mixer_ext::load_music("musics/a.ogg");
        entry = music.second;
        SDL_mixer_ext::start_music(music, 0, 1.0);
        SDL_Delay(50);
    } // dropped without delete_music: the mixer must not read it any more
    EXPECT_FALSE(entry) << "the last copy closes the entry";
    auto other = SDL_mixer_ext::load_music("musics/b.ogg");
    SDL_mixer_ext::start_music(other, 0, 1.0);
    // About 150 ms of mixing after the dropped stream lets the device run several buffers; the
    // other stream still playing afterwards shows the mixer went on working.
    SDL_Delay(150);
    EXPECT_TRUE(locked([&] { return other.first->playing(); }));
    SDL_mixer_ext::delete_music(other);
}

TEST_F(Mixer, SeventeenthSoundIsDroppedAndAFinishedChannelIsReused) {
    SDL_mixer_ext mixer;
    auto sound = SDL_mixer_ext::load_sound("sounds/long.wav");
    for (int i = 0; i < 16; ++i)
        SDL_mixer_ext::play_sound(sound, 0.5, 0.5);
    for (int channel = 0; channel < 16; ++channel) {
        SCOPED_TRACE(channel);
        // A false entry in m_available_channels means the channel is taken; after sixteen plays
        // every channel is.
        EXPECT_FALSE(SDL_mixer_ext::m_available_channels[std::size_t(channel)]);
        EXPECT_EQ(Mix_Playing(channel), 1);
        // Sound volume 0.5 is stored as 64 of 128 on each channel.
        EXPECT_EQ(Mix_Volume(channel, -1), 64);
    }
    SDL_mixer_ext::play_sound(sound, 1.0, 0.0); // no channel left
    for (int channel = 0; channel < 16; ++channel)
        EXPECT_EQ(Mix_Volume(channel, -1), 64) << "channel " << channel << " kept its volume";
    // -1 from reserve_channel means every channel is taken; the dropped seventeenth sound left all
    // volumes as they were.
    EXPECT_EQ(SDL_mixer_ext::reserve_channel(), -1);

    Mix_HaltChannel(3); // the sound on channel 3 ends
    // Halting the channel is enough to put it back in the free set, with no call through
    // SDL_mixer_ext.
    EXPECT_TRUE(SDL_mixer_ext::m_available_channels[3]);
    SDL_mixer_ext::play_sound(sound, 1.0, 0.5);
    EXPECT_FALSE(SDL_mixer_ext::m_available_channels[3]);
    // The reused channel takes the new sound's volume: 1.0 is 128.
    EXPECT_EQ(Mix_Volume(3, -1), 128);
    SDL_mixer_ext::delete_sound(sound);
    EXPECT_EQ(sound, nullptr);
}

TEST_F(Mixer, SoundThatCannotStartFreesItsChannel) {
    SDL_mixer_ext mixer;
    Mix_Chunk* none = nullptr;
    // A null chunk cannot start. The channel picked for it is given back, so all sixteen stay free
    // and the next reservation returns 0, the lowest.
    SDL_mixer_ext::play_sound(none, 1.0, 0.5);
    for (int channel = 0; channel < 16; ++channel)
        EXPECT_TRUE(SDL_mixer_ext::m_available_channels[std::size_t(channel)]) << channel;
    EXPECT_EQ(SDL_mixer_ext::reserve_channel(), 0);
}

TEST_F(Mixer, OggSoundsLoadToo) {
    SDL_mixer_ext mixer;
    auto sound = SDL_mixer_ext::load_sound("sounds/tone.ogg");
    EXPECT_NE(sound, nullptr);
    SDL_mixer_ext::delete_sound(sound);
}

TEST_F(Mixer, DeletingMusicAndSoundsAfterTheDeviceClosedIsSafe) {
    auto mixer = std::make_unique<SDL_mixer_ext>();
    auto music = SDL_mixer_ext::load_music("musics/a.ogg");
    auto sound = SDL_mixer_ext::load_sound("sounds/long.wav");
    SDL_mixer_ext::start_music(music, 0, 1.0);
    SDL_mixer_ext::play_sound(sound, 1.0, 0.5);
    // Destroying the mixer closes the device while a stream and a sound are still playing; the
    // deletes after it must still clear both handles.
    mixer.reset();
    SDL_mixer_ext::delete_music(music);
    SDL_mixer_ext::delete_sound(sound);
    EXPECT_EQ(music.first, nullptr);
    EXPECT_EQ(sound, nullptr);
    SDL_mixer_ext::delete_music(music); // and twice does nothing
}

/// The device writes what it plays to a file: 16-bit stereo at 44100 Hz.
class Captured_mixer : public Mixer {
  protected:
    void SetUp() override {
        Mixer::SetUp();
        // The capture is named after the running test and is created after Mixer::SetUp closed the
        // audio subsystem, so the next device the test opens writes into it.
        m_capture.emplace(testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        // Mixer::TearDown closes the device before the capture is released, so nothing is still
        // writing into it.
        Mixer::TearDown();
        m_capture.reset();
    }

    // Bytes written so far; the tests take this as the offset from which their sound counts.
    std::uintmax_t captured_bytes() const { return m_capture->bytes(); }
    void wait_for(std::uintmax_t from, double seconds) const { m_capture->wait_for(from, seconds); }
    std::vector<std::int16_t> captured(std::uintmax_t from, double seconds) const {
        return m_capture->samples(from, seconds);
    }
    // A byte offset at or after `from`; the tests add a fixed skip to it before reading samples.
    std::uintmax_t onset(std::uintmax_t from) const { return m_capture->onset(from); }
    double level(const std::vector<std::int16_t>& samples, int channel, double frequency) const {
        return Orvane::Test::Audio_capture::level(samples, channel, frequency);
    }

    std::optional<Orvane::Test::Audio_capture> m_capture;
};

TEST_F(Captured_mixer, TwoMusicStreamsPlayTogetherAtTheirOwnVolumes) {
    auto mixer = std::make_unique<SDL_mixer_ext>();
    auto a = SDL_mixer_ext::load_music("musics/a.ogg");
    auto b = SDL_mixer_ext::load_music("musics/b.ogg");
    // Two music channels, so a plays on channel 0 and b on channel 1 at the same time.
    SDL_mixer_ext::set_music_channels(2);
    const auto start = captured_bytes();
    SDL_mixer_ext::start_music(a, 0, 1.0); // 64 of 128: half level
    SDL_mixer_ext::start_music(b, 1, 0.5); // 32 of 128: quarter level
    // Waits for enough capture past `start`; the mixer is then destroyed so the device stops
    // writing before the samples are read.
    wait_for(start, 6.0);
    mixer.reset();

    // Past the first buffers, and across a loop of the two-second tracks.
    const auto samples = captured(onset(start) + std::uintmax_t(0.5 * rate) * 4, 2.0);
    // 2 s of stereo is 88200 frames × 2 channels = 176400 samples.
    ASSERT_EQ(samples.size(), std::size_t(2 * rate) * 2);
    for (int channel : {0, 1}) {
        SCOPED_TRACE(channel);
        const double level_a = level(samples, channel, 441);
        const double level_b = level(samples, channel, 1000);
        // The 0.5 tone at 64 of 128 comes out at 0.25 of full scale and at 32 of 128 at 0.125; the
        // ratio of 2 checks their relative volume on top of the absolute levels.
        EXPECT_NEAR(level_a, 0.25 * 32767, 0.03 * 32767);
        EXPECT_NEAR(level_b, 0.125 * 32767, 0.02 * 32767);
        EXPECT_NEAR(level_a / level_b, 2.0, 0.2);
    }
    SDL_mixer_ext::delete_music(a);
    SDL_mixer_ext::delete_music(b);
}

TEST_F(Captured_mixer, PannedSoundsLandOnTheirSide) {
    struct Case {
        double panning;
        double left, right; // expected amplitudes of the 0.5 tone on each side
    };
    // Centred, each side gets 127 of 255.
    for (const Case& c : {Case{1.0, 0.5, 0}, Case{0.0, 0, 0.5}, Case{0.5, 0.249, 0.249},
                          Case{1.7, 0.5, 0}, Case{-0.5, 0, 0.5}}) {
        SCOPED_TRACE(c.panning);
        // Each case closes the device and restarts the capture, so samples from the previous case
        // cannot mix into this one.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_capture->restart();
        auto mixer = std::make_unique<SDL_mixer_ext>();
        auto sound = SDL_mixer_ext::load_sound("sounds/tone.wav");
        const auto start = captured_bytes();
        // Panning 1.0 puts the tone on the left only and 0.0 on the right only; 1.7 and -0.5 land
        // like 1.0 and 0.0. Centred, each side gets 0.5 × 127 / 255 ≈ 0.249.
        SDL_mixer_ext::play_sound(sound, 1.0, c.panning);
        wait_for(start, 4.0);
        mixer.reset();
        // 0.1 s past the onset (4410 frames × 4 bytes), then 0.5 s of samples.
        const auto samples = captured(onset(start) + std::uintmax_t(0.1 * rate) * 4, 0.5);
        ASSERT_EQ(samples.size(), std::size_t(0.5 * rate) * 2);
        EXPECT_NEAR(level(samples, 0, 441), c.left * 32767, 0.02 * 32767);
        EXPECT_NEAR(level(samples, 1, 441), c.right * 32767, 0.02 * 32767);
        SDL_mixer_ext::delete_sound(sound);
    }
}

} // namespace
