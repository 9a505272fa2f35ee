/*
 * Remembers tutorial progress in two forms: a growing list of completed steps per level, and
 * single flags for guides that are either seen or not. Both kinds of change mark the record dirty.
 * The flags start false and the methods here only ever turn them on.
 */
#pragma once
#include <map>
#include <vector>

#include "game/data/saves/SaveData.h"

// Which tutorials the player has seen.
class GuideSaveData : public SaveRecord<GuideSaveData> {
public:
    static constexpr const char* Name = "GuideSaveData";

    // The length of the list carries the progress; the values themselves are not read by
    // GetCurrentStep.
    std::map<int, std::vector<bool>> GuideStep;  // per tutorial level, one true per completed step
    bool IsBonusWords = false;
    bool IsDailyButton = false;
    bool IsDailyGuide = false;
    bool IsHomeWSGuide = false;
    bool IsMegaGuide = false;
    bool IsMegaSettleGuide = false;
    bool IsMegaHandShow = false;
    bool IsRemoveADWindowShow = false;
    bool IsShowInsterADFirst = false;

    QM_FIELDS(GuideSaveData, GuideStep, IsBonusWords, IsDailyButton, IsDailyGuide, IsHomeWSGuide, IsMegaGuide,
              IsMegaSettleGuide, IsMegaHandShow, IsRemoveADWindowShow, IsShowInsterADFirst)

    // The index of the last completed step of `level`, -1 when none.
    int GetCurrentStep(int level) const;
    // Appends on every call, so completing the same step twice moves the index on by two.
    void SetCompletedStep(int level);

    void CompleteBonusWords() { Complete(IsBonusWords); }
    void CompleteDailyButton() { Complete(IsDailyButton); }
    void CompleteDailyGuide() { Complete(IsDailyGuide); }
    void CompleteHomeWSGuide() { Complete(IsHomeWSGuide); }
    void CompleteMegaGuide() { Complete(IsMegaGuide); }
    void CompleteMegaSettleGuide() { Complete(IsMegaSettleGuide); }
    void CompleteMegaHandShow() { Complete(IsMegaHandShow); }
    void CompleteRemoveADWindowShow() { Complete(IsRemoveADWindowShow); }
    void CompleteShowInsterADFirst() { Complete(IsShowInsterADFirst); }

private:
    // Takes the flag by reference so that the setters above share one path and none can forget
    // SetDirty.
    void Complete(bool& flag) {
        flag = true;
        SetDirty();
    }
};
