#pragma once
// The graphical application object: the toolkit services every window needs (icon font,
// skinned message boxes, skins, image cache, hints, spell checker), the translation hooks,
// and a writable common data folder.

#include "application/ApplicationCommuneKorva.h"

#include <cstdint>

class IGestionSkin;
class IInstanciateurFicheEspionStructureF11;
class THintManager;

extern const TChaineRessource RS_QuestionDroitsDossier; // "Vous devez avoir les droits ..."
extern const TChaineRessource RS_DroitsInsuffisants;    // "Droits insuffisants"

class TApplicationCommuneGraphique : public TApplicationCommuneKorva {
    KT_CLASSE(TApplicationCommuneGraphique, TApplicationCommuneKorva)
public:
    // Out of line, as the destructor: the held services' types stay declared only.
    TApplicationCommuneGraphique(IInformationApplication* AInformationApplication,
                                 IContexteExecution* AContexteExecution,
                                 bool AOrdreStrictSuppressions);
    ~TApplicationCommuneGraphique() override;

protected:
    // The icon font, the skinned message stack and the translation hooks first (the
    // failures of the later steps are shown skinned, a missing language module among
    // them), then inherited, then the toolkit services and the write-rights check.
    void Initialiser() override;
    // The toolkit services in reverse order, inherited, then the message stack last, so
    // that the finalisation's messages can still be shown.
    void Finaliser() override;
    // Inherited first; then F11 released, with the libraries' option EspionStructureKorva
    // on, opens the control-tree inspector (its factory made once), handled when it did.
    void TraiterMessageApplication(TMsg& AMessage, bool& ATraite) override;

    // Right after the message stack is registered: the tests put their handler on it.
    virtual void PileMessagesRecensee() {}
    // Whether a file can be created and removed in the folder.
    virtual bool DossierAccessibleEnEcriture(const String& ADossier);
    // After a Yes to the rights question: gives the local users full control again, forced.
    // No elevated relaunch exists on this platform.
    virtual void CorrigerDroitsDossier(const String& ADossier);

private:
    void RecenserServicesGraphiques();
    void VerifierDroitsEcriture();

    THintManager* FHintMgr = nullptr;                             // owned
    Ref<IInstanciateurFicheEspionStructureF11> FInstanciateurF11; // made on first use
    Ref<IGestionSkin> FGestionSkin;                               // held
    uint64_t FTessFontHandle = 0;
};
