/*
 * Fades a sound channel's volume and pan through Actuate::transform(...).sound(volume, pan). The
 * fade follows the tween rules: the Expo out curve when none is chosen, delay, completion, and
 * overwrite of a running fade on the same channel. The fixture's channel starts at volume 0.8 and
 * pan 0.
 */
#include "TweenFixture.h"

#include "platform/media/SoundChannel.h"
#include "platform/sys/Failure.h"

using pf::media::SoundChannel;
using pf::media::SoundTransform;
using pf::tween::Actuate;

namespace {

class SoundFade : public TweenFixture
{
protected:
    // A channel without a voice keeps its values, as one that has ended does.
    std::shared_ptr<SoundChannel> channel = std::make_shared<SoundChannel>(nullptr, SoundTransform{0.8, 0.0});
};

}  // namespace

TEST_F(SoundFade, FadesVolumeAndPanOnTheExpoOutCurve)
{
    // Expo out gives 0.5 at 0.1 s, so volume going from 0.8 to 0 reads 0.4, and pan going from 0
    // to 0.5 reads 0.25.
    Actuate::transform(channel, 1.0).sound(0.0, 0.5);
    advance(0.1);
    EXPECT_NEAR(channel->volume(), 0.4, 1e-9);
    EXPECT_NEAR(channel->pan(), 0.25, 1e-9);
    advance(0.9);
    EXPECT_EQ(channel->volume(), 0.0);
    EXPECT_EQ(channel->pan(), 0.5);
}

TEST_F(SoundFade, DelayedFadeStartsFromTheVolumeAfterTheDelay)
{
    int done = 0;
    Actuate::transform(channel, 2.0).sound(0.2, 0.0).delay(1.0).onComplete([&] { ++done; });
    advance(0.5);
    // The fade is still in its one-second delay, so volume is untouched.
    EXPECT_EQ(channel->volume(), 0.8);
    advance(2.5);
    EXPECT_EQ(channel->volume(), 0.2);
    EXPECT_EQ(done, 1);
}

TEST_F(SoundFade, NewFadeTakesOverFromARunningOne)
{
    int firstDone = 0;
    Actuate::transform(channel, 2.0).sound(0.0, 0.0).onComplete([&] { ++firstDone; });
    advance(0.1);
    // The second fade replaces the first, which never completes.
    Actuate::transform(channel, 0.1).sound(0.25, 0.0);
    advance(3.0);
    EXPECT_EQ(channel->volume(), 0.25);
    EXPECT_EQ(firstDone, 0);
}

TEST_F(SoundFade, NullChannelIsRefused)
{
    EXPECT_THROW(Actuate::transform(nullptr, 1.0), pf::Failure);
}
