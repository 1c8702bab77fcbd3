#pragma once
// A descriptor that the main thread's message loop watches: a sleeping loop wakes once it is
// readable and runs the handler, on the main thread, with no thread and no polling. The
// handler runs once per readiness while the watch is active; re-activate it to hear again.

#include <functional>
#include <memory>

class TSurveillanceDescripteur {
public:
    // Needs the Qt application of the main thread; starts inactive.
    TSurveillanceDescripteur(int ADescripteur, std::function<void()> ASurLisible);
    ~TSurveillanceDescripteur();
    TSurveillanceDescripteur(const TSurveillanceDescripteur&) = delete;
    TSurveillanceDescripteur& operator=(const TSurveillanceDescripteur&) = delete;

    int Descripteur() const { return FDescripteur; }
    void Activer(bool AActive);
    bool Active() const;

private:
    struct TImpl;
    int FDescripteur;
    std::unique_ptr<TImpl> FImpl;
};
