#pragma once
// The console's operations journal, in the folder "Journaux/JournalOperations" of the
// application's data folder: "JournalOperations.xml" holds the current events, and its oldest
// events move to "JournalOperations_<n>.xml" when it holds 1000 events or its file reaches
// 512000 bytes; at most 49 of those previous journals stay, listed most recent first in the
// current file. Every addition rewrites the current file atomically.
//
// The names the current file lists are trusted only in the form
// "JournalOperations_<digits>.xml": any other entry is never read nor deleted. A new previous
// journal never replaces an existing file: it takes the next free number.

#include "application/I_AdminJournalEvenement.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/DateHeure.h"

#include <cstdint>
#include <functional>

class IDossierSpecial;
class INoeudXml;

inline constexpr const Char* KDossierJournaux = u"Journaux";
inline constexpr const Char* KDossierJournalOperations = u"JournalOperations";
inline constexpr const Char* KFichierJournalOperations = u"JournalOperations.xml";

class TDarudEreraduJournalEvenement : public TObjetInterfacable,
                                      public virtual IAdminJournalEvenement,
                                      public virtual ISourceJournalEvenements {
    KT_CLASSE(TDarudEreraduJournalEvenement, TObjetInterfacable)
public:
    // The journal of the application's data folder (the special-folder service's); while
    // that folder cannot be had, the journal is closed (events are dropped, pages are nil)
    // and tries again at each use.
    explicit TDarudEreraduJournalEvenement(IDossierSpecial* ADossierSpecial,
                                           const String& APremierMessage = String());
    // The journal below ADossier ("Journaux/JournalOperations" is added); a first history
    // message, when given, is added at once.
    explicit TDarudEreraduJournalEvenement(const String& ADossier,
                                           const String& APremierMessage = String());
    ~TDarudEreraduJournalEvenement() override;

    // --- IAdminJournalEvenement
    void Ajouter(TypeCategoriesJournal ACategories, int32_t AStatut,
                 const String& AMessage) override;
    void AjouterEvenement(TypeCategoriesJournal ACategories, int32_t AStatut,
                          IEvenementJournal* AEvenement) override;
    void SetObservateur(IObservateurJournalEvenement* AObservateur) override;
    void SetExtracteur(IExtracteurJournalEvenement* AExtracteur) override;
    String GetCheminFichier() override;
    String GetJournal(TypeCategoriesJournal ACategories, int32_t AIndice) override;
    String GetExtractionJournal(const TypeDescripteurArticle& ADescripteurs) override;
    Ref<IElementXml> GetNoeudJournal(TypeCategoriesJournal ACategories, int32_t AIndice) override;
    String EncadrerMarqueurs(const String& ATexte) override;

    // --- ISourceJournalEvenements
    Ref<IDocumentXml> GetDocumentJournal(TypeCategoriesJournal ACategories,
                                         int32_t AIndice) override;
    Ref<IDocumentXml> GetDocumentExtraction(const TypeDescripteurArticle& ADescripteurs) override;

    // The local moment each event is dated with (the system clock unless set).
    void SetHorloge(std::function<TDateTime()> AHorloge);
    String GetDossierJournal() const { return FDossierJournal; }

    // The file name of a previous journal: "JournalOperations_<n>.xml".
    static String NomJournalPrecedent(int32_t ANumero);
    // True with its number when the text is such a name (1 to 9 digits), without folder.
    static bool EstNomJournalPrecedent(const String& ANom, int32_t& ANumero);
    // The XPath a page is selected with: every "EVENT" for no category, else those having a
    // "CATEGORIE" equal to one of them ("/", "." and double quotes removed first).
    static String XPathEvenements(TypeCategoriesJournal ACategories);
    // The page of a journal document ("ROOT" with "EVENTS" of "EVENT"): a "ROOT" element
    // of that document, not attached, with the two flags and copies of the selected events.
    static Ref<IElementXml> Page(const Ref<IDocumentXml>& ADocument,
                                 TypeCategoriesJournal ACategories, bool APrecedent, bool ASuivant);

    // Limits: events kept by the current journal before the next archive, previous journals
    // of the chain (one less stays), bytes of the current file that halve the first.
    static constexpr int32_t kMaxEvenements = 500;
    static constexpr int32_t kMaxJournauxPrecedents = 50;
    static constexpr int64_t kTailleMaxFichier = 512000;

protected:
    // Reads the current file, or makes a new journal (saved at once) when it is missing or
    // is no journal.
    void Charger();
    // The journal folder with its parents, then the current file; raises on failure.
    void Sauver();
    // Moves the oldest events to a new previous journal when the limits are reached.
    void Archiver();
    // Removes the oldest entries (and their files) so that ALimite - 1 stay; false when none
    // went.
    bool PurgerJournauxPrecedents(int32_t ALimite);
    void PurgerALaCreation();
    void PurgerAvantArchivage();

private:
    void Initialiser(const String& ADossier, const String& APremierMessage);
    bool EstOuvert();
    void AjouterInterne(TypeCategoriesJournal ACategories, int32_t AStatut, String AMessage,
                        IEvenementJournal* AEvenement);
    Ref<IElementXml> JournauxPrecedents();
    // The file of entry AIndice of the list, when its name is trusted and it exists; empty
    // otherwise.
    String FichierEntree(int32_t AIndice);
    Ref<IElementXml> NoeudJournal(TypeCategoriesJournal ACategories, int32_t AIndice);

    int32_t FMaxEvenements = kMaxEvenements;
    int32_t FMaxJournauxPrecedents = kMaxJournauxPrecedents;
    int64_t FTailleMaxFichier = kTailleMaxFichier;
    Ref<IDocumentXml> FDocument;
    Ref<IElementXml> FEvenements;
    String FCheminFichier;
    String FDossierJournal;
    Ref<IDocumentXml> FDocumentPage;
    Ref<IObservateurJournalEvenement> FObservateur;
    Ref<IExtracteurJournalEvenement> FExtracteur;
    std::function<TDateTime()> FHorloge;
    Ref<IDossierSpecial> FDossierSpecial;
    String FPremierMessage;
};
