#pragma once

// The experiment answers that the app shell's widgets read. The experiment
// groups answer (Wired<IExperimentFlags>, wired by the game's root); with
// nothing wired it is not Android and there is no twister-plus look.
class IExperimentFlags {
public:
    virtual bool IsAndroid() const = 0;
    virtual bool IsTwisterPlus() const = 0;

protected:
    ~IExperimentFlags() = default;
};
