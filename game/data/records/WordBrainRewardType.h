#pragma once

// The word-brain rewards whose countdowns the player record keeps.
enum class WordBrainRewardType {
    Coin = 1,
    DoubleScroe = 2,
    HintCount = 300,
    HintBuy = 301,
    HintUse = 302,
    FanCount = 400,
    FanBuy = 401,
    FanUse = 402,
    LightningCount = 500,
    LightningBuy = 501,
    LightningUse = 502,
};
