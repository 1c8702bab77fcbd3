#pragma once
// The base of the maker's graphical applications: refuses to start on a machine that cannot
// run the program (Wine or Windows too old, no usable XML DOM, no ICU, a broken
// installation) and registers the communication and journal services they share.

#include "application/ApplicationKorvaVcl.h"

#include "foundation/values/Version.h"
#include "platform/rtl/Flux.h"

#include <cstdint>

class IDocumentXml;

extern const TChaineRessource RS_WineTropAncien;    // "Ce programme nécessite ... Wine ..."
extern const TChaineRessource RS_WineReconfigure;   // "Wine a été reconfiguré ..."
extern const TChaineRessource RS_WindowsTropAncien; // "Ce programme nécessite ... Windows 10 ..."
extern const TChaineRessource RS_MsxmlIntrouvable;  // "Microsoft XML Core Services ..."
extern const TChaineRessource RS_IcuNonChargee;     // "La bibliothèque ICU ..."
extern const TChaineRessource RS_InstallationIncorrecteCommune; // "Installation incorrecte."

// What the start checks observe of the machine.
struct TypeEtatMachineDemarrage {
    // The major version of the Windows API our layer stands in for.
    uint32_t VersionMajeureWindows = 0;
    // The application kind is GAI_Indefini: no Windows version check.
    bool GenreIndefini = false;
    bool IcuChargee = false;
    TypeVersion VersionApplication;
    bool EchecLecturePays = false;
};

class TApplicationCommuneKorva : public TApplicationKorvaVcl {
    KT_CLASSE(TApplicationCommuneKorva, TApplicationKorvaVcl)
public:
    using TApplicationKorvaVcl::TApplicationKorvaVcl;

    // Added after SurMessageQuitter; empty, no class overrides it.
    virtual String TexteComplementaire() { return String(); }

protected:
    // Inherited, then the start checks in order, then the three shared services.
    void Initialiser() override;
    // The three services removed in reverse order, then inherited.
    void Finaliser() override;

    // The seams of the checks, which the tests replace: the machine as the platform and the
    // registered services report it; "winecfg.exe /v win10" run and waited for (true when it
    // ran); the XML DOM's new empty document and its saved bytes.
    virtual TypeEtatMachineDemarrage ObserverMachine();
    virtual bool ReconfigurerWine();
    virtual Ref<IDocumentXml> NouveauDocumentXml();
    virtual TBytes SauverDocumentXml(const Ref<IDocumentXml>& ADocument);

private:
    void VerifierVersionWine();
    void VerifierVersionWindows(const TypeEtatMachineDemarrage& AEtat);
    void VerifierDomXml();
    void TesterDomXml(int32_t& ACode);
    void VerifierIcu(const TypeEtatMachineDemarrage& AEtat);
    void RecenserServicesCommuns();
};
