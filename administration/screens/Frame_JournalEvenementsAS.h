#pragma once
// The operations-journal screen of an administered server: the journal view reading the
// server's journal through the interlocutor of the journal's role, with a check box for the
// automatic sending of the server's error reports.

#include "administration/journal/FrameJournalEvenements.h"
#include "administration/screens/MoteurAffichageAS.h"
#include "application/I_AdminJournalEvenement.h"

#include <cstdint>
#include <vector>

class IAttente;
class TGestionServeurAdministre;
class TKtCheckBox;
class TSessionClientsHttp;
class TSourceJournalServeurAdministre;

extern const TChaineRessource RS_EnvoyerRapportsErreurs; // "Envoyer automatiquement les ..."
extern const TChaineRessource RS_ConnexionInterrompue;   // "Connexion interrompue"

class TFrameJournalDesEvenementsAS : public TFrameJournalDesEvenements,
                                     public virtual ISourceJournalEvenements {
    KT_CLASSE(TFrameJournalDesEvenementsAS, TFrameJournalDesEvenements)
public:
    TFrameJournalDesEvenementsAS(TComponent* AOwner, TGestionServeurAdministre* AEntite,
                                 TSessionClientsHttp* AParametreJournal, IAttente* AAttente,
                                 int32_t ARole, std::vector<String> ACategories);
    ~TFrameJournalDesEvenementsAS() override;

    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override;
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }

    // --- ISourceJournalEvenements: nil without an interlocutor of the role or its service
    Ref<IDocumentXml> GetDocumentJournal(TypeCategoriesJournal ACategories,
                                         int32_t AIndice) override;
    Ref<IDocumentXml> GetDocumentExtraction(const TypeDescripteurArticle& ADescripteurs) override;

    // The listing's refresh, then the error-report setting.
    void Rafraichir() override;
    // The error-report box: made at the top of the frame.
    void CompleterFrame() override;
    // The server's setting in the box, without its click; raises while not connected.
    void AfficherConfigRapportErreur();
    // The box's state sent to the server; any failure shows "Connexion interrompue".
    void CbRapportErreurClick(TObject* Sender);

    TKtCheckBox* CbRapportErreur = nullptr;
    const std::vector<String>& Categories() const { return FCategories; }

protected:
    void InitialiserFrame() override;

private:
    TGestionServeurAdministre* FEntite;
    TSessionClientsHttp* FParametreJournal;
    Ref<IAttente> FAttenteJournal;
    int32_t FRole;
    std::vector<String> FCategories;
    Ref<TSourceJournalServeurAdministre> FLecteur;
    bool FAbonne = false;
};

// "JOURNALADMIN": the operations journal, read from the interlocutor of the role given.
class TInstanciateurJournalDesEvenements : public TInstanciateurFrameAS {
    KT_CLASSE(TInstanciateurJournalDesEvenements, TInstanciateurFrameAS)
public:
    TInstanciateurJournalDesEvenements(TEntiteAdministrable* AEntite,
                                       TSessionClientsHttp* AParametreJournal, IAttente* AAttente,
                                       int32_t ARole);
    ~TInstanciateurJournalDesEvenements() override;

    // {"HIST"}.
    std::vector<String> GetCategories() const;
    // Every category (none given) when exactly Shift and Ctrl are held, else its own.
    TControl* CreerFrame(TComponent* AOwner) override;
    TControl* CreerFrameAvecClavier(TComponent* AOwner, TShiftState AEtat);

    // The HTTP sessions the journal view sends its support mails through (not owned).
    TSessionClientsHttp* ParametreJournal;
    Ref<IAttente> Attente;
    int32_t Role;
};
