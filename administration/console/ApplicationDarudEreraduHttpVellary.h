#pragma once
// The administration console's application object, until the console's own services come:
// the graphical base, the forbidden ports kept for the list of remote servers, and the
// provisional main window with its menus. With the switch "-offscreen" (the word
// "--offscreen") the main window is painted once into a PNG beside the executable and the
// application ends; with "--rester-ouvert" as well, it stays open once painted (the PNG tells
// that its window is up) until it is closed or another process asks it to stop.

#include "CommunProduits/Application/ApplicationCommuneGraphique.h"

#include <cstdint>
#include <span>
#include <vector>

class IInstanciateurGestionServeurAdministre;
class IListeServeursAdministresADistance;
class TGestionServeursAdministres;
class TVerrouillageAdminAS;
class IPersistanceParametresApplicatif;
class TForm;

// The exit code of a console that could not start: its message in a box, or on the error
// output offscreen or without a display.
inline constexpr int32_t kCodeSortieEchecDemarrage = 1;

class TApplicationDarudEreraduHttpVellary : public TApplicationCommuneGraphique {
    KT_CLASSE(TApplicationDarudEreraduHttpVellary, TApplicationCommuneGraphique)
public:
    TApplicationDarudEreraduHttpVellary(IInformationApplication* AInformationApplication,
                                        IContexteExecution* AContexteExecution,
                                        std::span<const uint16_t> APortInterdits);
    ~TApplicationDarudEreraduHttpVellary() override;

    const std::vector<uint16_t>& PortInterdits() const { return FPortInterdits; }

    // The PNG the switch "-offscreen" paints: the executable's path with ".png".
    static String FichierImageHorsEcran();

protected:
    // Inherited, then the user-space kinds, the help-sheet service, the list of remote
    // servers from the console's application parameters file and the set of servers (filled
    // once the main window exists).
    void Initialiser() override;
    void Finaliser() override;
    // The run phase, with the display of the network event messages registered for it.
    void Executer() override;
    void CreerFenetrePrincipale() override;
    void LibererFenetrePrincipale() override;
    // A failed start or run ends the process with a non-zero code, its message shown as the
    // base shows it, or written to the error output offscreen.
    void EchecInitialisation(TClass AClasse, const String& AMessage) override;
    void EchecExecution(TClass AClasse, const String& AMessage) override;
    // Offscreen nobody can answer a box: every message and question from then on goes to the
    // error output with the answer it gets.
    void PileMessagesRecensee() override;

private:
    static bool HorsEcran();
    static bool ResterOuvert();
    void RecenserListeServeursADistance();
    // The set of administered servers in the mode the command line ("AdminDistance",
    // "AdresseServeur", "PortServeur") or the remote list gives, under its GUID.
    void RecenserServeursAdministres();
    void ArreterServeursAdministres();
    void PeindreHorsEcran();

    std::vector<uint16_t> FPortInterdits;
    Ref<IPersistanceParametresApplicatif> FParametresApplication;
    Ref<IListeServeursAdministresADistance> FListeServeursADistance;
    Ref<IInstanciateurGestionServeurAdministre> FInstanciateurServeurs;
    TGestionServeursAdministres* FServeursAdministres = nullptr; // owned
    Ref<TVerrouillageAdminAS> FVerrouillage;
    TForm* FFormePrincipale = nullptr; // owned by the class library's application
};
