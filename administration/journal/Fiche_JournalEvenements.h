#pragma once
// The journal view's two modal hosts: the window of the update service's journal, and the
// general dialog box the mail settings open. Each asks for its own categories, or for all
// of them when exactly Shift and Ctrl are held as it opens.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "foundation/declarations/DescripteurArticlePourJournal.h"
#include "platform/rtl/ChainesRessource.h"

#include <optional>
#include <vector>

class IAttente;
class IInformationApplication;
class ISessionsClientsHttp;
class ISourceJournalEvenements;
class TFrameJournalDesEvenements;
class TKtButton;
class TKtSkinPanel;

extern const TChaineRessource RS_JournalDesEvenements; // "Journal des événements"
// The mail settings' title: "Journal d'envoi d'emails par le serveur %0:s".
extern const TChaineRessource RS_JournalEnvoiEmails_S;

class TFicheModaleJournalEvenements : public TKtSkinForm {
    KT_CLASSE(TFicheModaleJournalEvenements, TKtSkinForm)
public:
    explicit TFicheModaleJournalEvenements(TComponent* AOwner);

    TKtSkinPanel* PanelBas = nullptr;
    TKtButton* BtnFermer = nullptr;
    // Owned as a child.
    TFrameJournalDesEvenements* Vue = nullptr;

    // The view initialised, the window as wide as its list wants, shown modally.
    TModalResult Afficher(ISourceJournalEvenements* ASource, const std::vector<String>& ACategories,
                          const std::optional<TypeDescripteurArticle>& ADescripteurs,
                          IInformationApplication* AInformationApplication,
                          ISessionsClientsHttp* ASessions, IAttente* AAttente);
    // Afficher's work before the modal loop.
    void Preparer(ISourceJournalEvenements* ASource, const std::vector<String>& ACategories,
                  const std::optional<TypeDescripteurArticle>& ADescripteurs,
                  IInformationApplication* AInformationApplication, ISessionsClientsHttp* ASessions,
                  IAttente* AAttente);
    // The captions, and the view made while the skinned lists' export switch is off.
    void FormCreate(TObject* Sender);
};

// A view in a general dialog box with a close button, over the reference form, resizeable,
// shown modally and freed.
void AfficherJournalEvenements(const String& ATitre, ISourceJournalEvenements* ASource,
                               const std::vector<String>& ACategories,
                               const std::optional<TypeDescripteurArticle>& ADescripteurs,
                               IInformationApplication* AInformationApplication,
                               ISessionsClientsHttp* ASessions, IAttente* AAttente);
