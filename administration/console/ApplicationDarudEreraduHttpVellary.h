#pragma once
// The administration console's application object, until the console's own services come:
// the windowed base, the forbidden ports kept for the list of remote servers, and a main
// window titled with the application's display name. With the switch "-offscreen" (the word
// "--offscreen") the main window is painted once into a PNG beside the executable and the
// application ends.

#include "application/ApplicationKorvaVcl.h"

#include <cstdint>
#include <span>
#include <vector>

class TForm;

class TApplicationDarudEreraduHttpVellary : public TApplicationKorvaVcl {
    KT_CLASSE(TApplicationDarudEreraduHttpVellary, TApplicationKorvaVcl)
public:
    TApplicationDarudEreraduHttpVellary(IInformationApplication* AInformationApplication,
                                        IContexteExecution* AContexteExecution,
                                        std::span<const uint16_t> APortInterdits);

    const std::vector<uint16_t>& PortInterdits() const { return FPortInterdits; }

    // The PNG the switch "-offscreen" paints: the executable's path with ".png".
    static String FichierImageHorsEcran();

protected:
    void CreerFenetrePrincipale() override;
    void LibererFenetrePrincipale() override;
    // The inherited hook, and a failed run ends the process with a non-zero code.
    void EchecExecution(TClass AClasse, const String& AMessage) override;

private:
    void PeindreHorsEcran();

    std::vector<uint16_t> FPortInterdits;
    TForm* FFormePrincipale = nullptr; // owned by the class library's application
};
