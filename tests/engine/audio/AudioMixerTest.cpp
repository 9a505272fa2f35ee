/*
 * Pins down how a mixer's groups form a tree addressed by slash-joined paths, which additions the
 * mixer refuses, and how a volume exposed under a name is set, read and cleared. The groups that
 * AddGroup returns serve as parents for further groups and as targets of exposed volumes, so the
 * tests read results back through the mixer and through the group itself, and both must agree.
 */
#include "engine/audio/AudioMixer.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::AudioMixer;
using engine::AudioMixerGroupPtr;

std::vector<std::string> Paths(const std::vector<AudioMixerGroupPtr>& groups) {
    std::vector<std::string> out;
    for (auto& g : groups) out.push_back(g->Path());
    return out;
}

TEST(AudioMixerTest, GroupsFormATreeFoundByPath) {
    AudioMixer mixer("MasterMixer");
    mixer.AddGroup("Music");
    auto sound = mixer.AddGroup("Sound");
    mixer.AddGroup("Voice");
    mixer.AddGroup("UI", sound);
    using List = std::vector<std::string>;
    // The order is that of the tree, not of adding: UI was added last but follows its parent Sound
    // and comes before Voice.
    EXPECT_EQ(Paths(mixer.Groups()), (List{"Master", "Master/Music", "Master/Sound", "Master/Sound/UI", "Master/Voice"}));
    EXPECT_EQ(Paths(mixer.FindMatchingGroups("Master/")),
              (List{"Master/Music", "Master/Sound", "Master/Sound/UI", "Master/Voice"}));
    // UI matches through its parent's name, because the search looks at the whole path and not
    // just the last part.
    EXPECT_EQ(Paths(mixer.FindMatchingGroups("Sound")), (List{"Master/Sound", "Master/Sound/UI"}));
    EXPECT_EQ(Paths(mixer.FindMatchingGroups("")).size(), mixer.Groups().size());
    EXPECT_TRUE(mixer.FindMatchingGroups("Drums").empty());
}

TEST(AudioMixerTest, BadGroupsAreRefused) {
    AudioMixer mixer;
    AudioMixer other;
    auto music = mixer.AddGroup("Music");
    EXPECT_THROW(mixer.AddGroup("Music"), std::invalid_argument);
    EXPECT_NO_THROW(mixer.AddGroup("Music", music)) << "same name under another parent";
    EXPECT_THROW(mixer.AddGroup(""), std::invalid_argument);
    EXPECT_THROW(mixer.AddGroup("a/b"), std::invalid_argument);
    EXPECT_THROW(mixer.AddGroup("X", other.Master()), std::invalid_argument);
    EXPECT_THROW(mixer.ExposeVolume("OtherVolume", other.Master()), std::invalid_argument);
}

TEST(AudioMixerTest, ExposedParametersSetGetAndClear) {
    AudioMixer mixer;
    auto music = mixer.AddGroup("Music");
    music->SetVolumeDecibels(-3.0f);
    mixer.ExposeVolume("MusicVolume", music);
    // The refused call must leave the first binding in place: the SetFloat below still moves music
    // and not the master.
    EXPECT_THROW(mixer.ExposeVolume("MusicVolume", mixer.Master()), std::invalid_argument);

    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -12.0f));
    float value = 0.0f;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -12.0f);
    EXPECT_FLOAT_EQ(music->VolumeDecibels(), -12.0f);

    value = 7.0f;
    EXPECT_FALSE(mixer.SetFloat("SoundVolume", -12.0f));
    EXPECT_FALSE(mixer.GetFloat("SoundVolume", value));
    EXPECT_FLOAT_EQ(value, 7.0f) << "an unknown name leaves the output alone";
    EXPECT_FALSE(mixer.ClearFloat("SoundVolume"));

    // Values are clamped at -80 dB. There the gain must be exactly 0, where the plain formula
    // 10^(-80/20) would give 0.0001.
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -200.0f));
    EXPECT_FLOAT_EQ(music->VolumeDecibels(), -80.0f);
    EXPECT_FLOAT_EQ(music->Gain(), 0.0f) << "-80 dB is silence";

    EXPECT_TRUE(mixer.ClearFloat("MusicVolume"));
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -3.0f) << "back to the value it had when exposed";
}

}  // namespace
