#include "application/DarudEreraduJournalEvenement.h"

#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/system/KtPath.h"
#include "foundation/text/KtFile.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/DomXml.h"
#include "platform/system/InfosFichier.h"
#include "serialization/formatters/FSSerialisationXml.h"
#include "serialization/xml/XMLUtils.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

KT_DEFINIR_CLASSE(TDarudEreraduJournalEvenement, TObjetInterfacable, IAdminJournalEvenement,
                  ISourceJournalEvenements)

namespace {

constexpr const Char* kRoot = u"ROOT";
constexpr const Char* kPrecedents = u"JOURNAUXPRECEDENTS";
constexpr const Char* kIndiceMax = u"INDICEMAX";
constexpr const Char* kJournal = u"JOURNAL";
constexpr const Char* kEvents = u"EVENTS";
constexpr const Char* kEvent = u"EVENT";
constexpr const Char* kPrefixeJournalPrecedent = u"JournalOperations_";
constexpr const Char* kExtension = u".xml";

Ref<IElementXml> Element(const Ref<INoeudXml>& ANoeud) {
    return Interroger<IElementXml>(ANoeud);
}

// The child elements of that name, in order.
std::vector<Ref<IElementXml>> ElementsFils(const Ref<INoeudXml>& AParent, const String& ANom) {
    std::vector<Ref<IElementXml>> r;
    if (!AParent) return r;
    for (Ref<INoeudXml> n = AParent->PremierFils(); n; n = n->Suivant())
        if (n->TypeNoeud() == TypeNoeudXml::Element && n->NomNoeud() == ANom)
            r.push_back(Element(n));
    return r;
}

Ref<IElementXml> PremierElementFils(const Ref<INoeudXml>& AParent, const String& ANom) {
    if (!AParent) return nullptr;
    for (Ref<INoeudXml> n = AParent->PremierFils(); n; n = n->Suivant())
        if (n->TypeNoeud() == TypeNoeudXml::Element && n->NomNoeud() == ANom) return Element(n);
    return nullptr;
}

bool FichierExiste(const String& AChemin) {
    plateforme::TInfosFichier infos;
    return plateforme::LireInfosFichier(AChemin, infos) && infos.EstFichier;
}

int64_t TailleFichier(const String& AChemin) {
    plateforme::TInfosFichier infos;
    return plateforme::LireInfosFichier(AChemin, infos) ? infos.Taille : 0;
}

bool EstChiffre(Char c) {
    return c >= u'0' && c <= u'9';
}

// The declaration, as every file of the journal begins, when the document has none.
void AjouterDeclaration(const Ref<IDocumentXml>& ADocument) {
    const Ref<INoeudXml> premier = ADocument->PremierFils();
    if (premier && premier->TypeNoeud() == TypeNoeudXml::InstructionTraitement &&
        premier->NomNoeud() == u"xml")
        return;
    ADocument->InsererAvant(
        ADocument->CreerInstructionTraitement(u"xml", u"version=\"1.0\" encoding=\"UTF-8\""),
        premier);
}

// Unindented UTF-8, without byte-order mark, replacing the file atomically.
void EcrireDocument(const Ref<IDocumentXml>& ADocument, const String& AChemin) {
    const std::string octets = plateforme::EnUtf8(TXMLUtils::DocumentEnChaine(ADocument, false));
    plateforme::EcrireFichierAtomique(AChemin, reinterpret_cast<const uint8_t*>(octets.data()),
                                      octets.size());
}

// The highest number a trusted name can carry (nine digits).
constexpr int32_t kNumeroMax = 999999999;

// The INDICEMAX of the list; ADefaut when absent, not an integer or beyond the numbers names
// can carry.
int32_t IndiceMax(const Ref<IElementXml>& APrecedents, int32_t ADefaut) {
    String texte;
    int32_t valeur = 0;
    if (!APrecedents || !APrecedents->ChercherAttribut(kIndiceMax, texte) ||
        !TryStrToInt(texte, valeur) || valeur < 0 || valeur > kNumeroMax)
        return ADefaut;
    return valeur;
}

} // namespace

// --- construction --------------------------------------------------------------------------

TDarudEreraduJournalEvenement::TDarudEreraduJournalEvenement(IDossierSpecial* ADossierSpecial,
                                                             const String& APremierMessage)
    : TObjetInterfacable(true), FDossierSpecial(ADossierSpecial), FPremierMessage(APremierMessage) {
    EstOuvert();
}

TDarudEreraduJournalEvenement::TDarudEreraduJournalEvenement(const String& ADossier,
                                                             const String& APremierMessage)
    : TObjetInterfacable(true) {
    Initialiser(ADossier, APremierMessage);
}

TDarudEreraduJournalEvenement::~TDarudEreraduJournalEvenement() = default;

void TDarudEreraduJournalEvenement::Initialiser(const String& ADossier,
                                                const String& APremierMessage) {
    const String journaux = KtPath::CombinerChemin(ADossier, KDossierJournaux, true);
    FDossierJournal = KtPath::CombinerChemin(journaux, KDossierJournalOperations, true);
    FCheminFichier = KtPath::CombinerChemin(FDossierJournal, KFichierJournalOperations, true);
    FMaxEvenements = kMaxEvenements;
    FMaxJournauxPrecedents = kMaxJournauxPrecedents;
    FTailleMaxFichier = kTailleMaxFichier;
    Charger();
    PurgerALaCreation();
    if (!APremierMessage.empty()) {
        const String hist[] = {u"HIST"};
        Ajouter(hist, 0, APremierMessage);
    }
}

bool TDarudEreraduJournalEvenement::EstOuvert() {
    if (!FDossierJournal.empty()) return true;
    if (!FDossierSpecial) return false;
    // The data folder may not be made yet (no right to write there, which the start tells
    // the user afterwards): the journal opens at its first use once the folder can be had.
    String dossier;
    try {
        dossier = FDossierSpecial->GetDossierApplication();
    } catch (...) {
        return false;
    }
    if (dossier.empty()) return false;
    Initialiser(dossier, std::exchange(FPremierMessage, String()));
    return true;
}

void TDarudEreraduJournalEvenement::SetHorloge(std::function<TDateTime()> AHorloge) {
    FHorloge = std::move(AHorloge);
}

String TDarudEreraduJournalEvenement::NomJournalPrecedent(int32_t ANumero) {
    return String(kPrefixeJournalPrecedent) + IntToStr(ANumero) + kExtension;
}

bool TDarudEreraduJournalEvenement::EstNomJournalPrecedent(const String& ANom, int32_t& ANumero) {
    const String prefixe = kPrefixeJournalPrecedent;
    const String extension = kExtension;
    if (ANom.size() <= prefixe.size() + extension.size() ||
        ANom.compare(0, prefixe.size(), prefixe) != 0 ||
        ANom.compare(ANom.size() - extension.size(), extension.size(), extension) != 0)
        return false;
    const String chiffres =
        ANom.substr(prefixe.size(), ANom.size() - prefixe.size() - extension.size());
    if (chiffres.empty() || chiffres.size() > 9) return false;
    for (Char c : chiffres)
        if (!EstChiffre(c)) return false;
    return TryStrToInt(chiffres, ANumero);
}

// --- the file ------------------------------------------------------------------------------

void TDarudEreraduJournalEvenement::Charger() {
    FDocument = nullptr;
    FEvenements = nullptr;
    Ref<IDocumentXml> document = TXMLUtils::NouveauDocument();
    Ref<IElementXml> racine;
    try {
        if (FichierExiste(FCheminFichier)) {
            document->ChargerFichier(FCheminFichier);
            racine = document->RacineDocument();
        }
    } catch (...) {
        racine = nullptr;
    }
    Ref<IElementXml> evenements =
        racine && racine->NomNoeud() == kRoot ? PremierElementFils(racine, kEvents) : nullptr;
    if (evenements) {
        Ref<IElementXml> precedents = PremierElementFils(racine, kPrecedents);
        if (!precedents) {
            // A journal without its list still keeps its events; its archives then number
            // from 1 (never 0) and skip the files already there.
            precedents = document->CreerElement(kPrecedents);
            precedents->AffecterAttribut(kIndiceMax, u"0");
            racine->InsererAvant(precedents, racine->PremierFils());
        } else if (IndiceMax(precedents, -1) < 0) {
            int32_t plusGrand = 0;
            for (const Ref<IElementXml>& j : ElementsFils(precedents, kJournal)) {
                int32_t numero = 0;
                if (EstNomJournalPrecedent(j->Texte(), numero) && numero > plusGrand)
                    plusGrand = numero;
            }
            precedents->AffecterAttribut(kIndiceMax, IntToStr(plusGrand));
        }
        FDocument = document;
        FEvenements = evenements;
        return;
    }
    document = TXMLUtils::NouveauDocument();
    AjouterDeclaration(document);
    racine = document->CreerElement(kRoot);
    document->AjouterFils(racine);
    Ref<IElementXml> precedents = TXMLUtils::AjouterNoeudFils(racine, kPrecedents);
    precedents->AffecterAttribut(kIndiceMax, u"0");
    FEvenements = TXMLUtils::AjouterNoeudFils(racine, kEvents);
    FDocument = document;
    try {
        Sauver();
    } catch (...) {
        // Kept in memory: the next event writes it.
    }
}

void TDarudEreraduJournalEvenement::Sauver() {
    KtFile::CreerRepertoire(FDossierJournal);
    EcrireDocument(FDocument, FCheminFichier);
}

Ref<IElementXml> TDarudEreraduJournalEvenement::JournauxPrecedents() {
    if (!FDocument) return nullptr;
    return PremierElementFils(FDocument->RacineDocument(), kPrecedents);
}

String TDarudEreraduJournalEvenement::FichierEntree(int32_t AIndice) {
    if (AIndice < 0) return String();
    const std::vector<Ref<IElementXml>> entrees = ElementsFils(JournauxPrecedents(), kJournal);
    if (static_cast<size_t>(AIndice) >= entrees.size()) return String();
    const String nom = entrees[static_cast<size_t>(AIndice)]->Texte();
    int32_t numero = 0;
    if (!EstNomJournalPrecedent(nom, numero)) return String();
    const String chemin = KtPath::CombinerChemin(FDossierJournal, nom, true);
    return FichierExiste(chemin) ? chemin : String();
}

// --- adding --------------------------------------------------------------------------------

void TDarudEreraduJournalEvenement::Ajouter(TypeCategoriesJournal ACategories, int32_t AStatut,
                                            const String& AMessage) {
    AjouterInterne(ACategories, AStatut, AMessage, nullptr);
}

void TDarudEreraduJournalEvenement::AjouterEvenement(TypeCategoriesJournal ACategories,
                                                     int32_t AStatut,
                                                     IEvenementJournal* AEvenement) {
    try {
        const String message = AEvenement ? AEvenement->GetTexteMessage() : String();
        AjouterInterne(ACategories, AStatut, message, AEvenement);
    } catch (...) {
    }
}

void TDarudEreraduJournalEvenement::AjouterInterne(TypeCategoriesJournal ACategories,
                                                   int32_t AStatut, String AMessage,
                                                   IEvenementJournal* AEvenement) {
    try {
        if (!EstOuvert()) return;
        if (!FDocument) Charger();
        Ref<IElementXml> evenement = FDocument->CreerElement(kEvent);
        if (AEvenement) TFSSerialisationXml::SerialiserDansXml(evenement, AEvenement);
        if (FObservateur) {
            FObservateur->SurNouvelEvenement(evenement);
            FObservateur->SurMessage(AMessage);
        }
        for (const String& categorie : ACategories)
            TXMLUtils::AjouterNoeudTexte(evenement, u"CATEGORIE", categorie);
        TXMLUtils::AjouterNoeudTexte(evenement, u"STATUT", IntToStr(AStatut));
        TXMLUtils::AjouterNoeudTexte(evenement, u"MESSAGE", AMessage);
        const TDateTime maintenant = FHorloge ? FHorloge() : plateforme::MaintenantLocal();
        TXMLUtils::AffecterDateTime(TXMLUtils::AjouterNoeudFils(evenement, u"DATE"), maintenant,
                                    true);
        FEvenements->AjouterFils(evenement);
        Archiver();
        Sauver();
    } catch (...) {
        // An event never fails its caller; one kept in memory goes with the next save.
    }
}

// --- archives ------------------------------------------------------------------------------

void TDarudEreraduJournalEvenement::Archiver() {
    try {
        const std::vector<Ref<IElementXml>> evenements = ElementsFils(FEvenements, kEvent);
        const int32_t nombre = static_cast<int32_t>(evenements.size());
        int32_t limite = FMaxEvenements;
        if (TailleFichier(FCheminFichier) >= FTailleMaxFichier) limite = nombre / 2;
        // A single event over the size moves nothing: no empty previous journal is made.
        if (limite <= 0 || nombre < 2 * limite) return;
        PurgerAvantArchivage();

        Ref<IElementXml> precedents = JournauxPrecedents();
        int32_t numero = std::max(IndiceMax(precedents, 0), 0) + 1;
        // Whatever already bears the number is someone's archive: it is kept, the next free
        // number is taken.
        while (numero <= kNumeroMax && plateforme::EntreeExiste(KtPath::CombinerChemin(
                                           FDossierJournal, NomJournalPrecedent(numero), true)))
            ++numero;
        if (numero > kNumeroMax) return;
        const String nom = NomJournalPrecedent(numero);

        // A deep copy of the journal in a document of its own (nodes do not cross
        // documents): the declaration and "ROOT", then only the oldest events are kept.
        Ref<IDocumentXml> archive = TXMLUtils::NouveauDocument();
        archive->ChargerXml(FDocument->Xml());
        AjouterDeclaration(archive);
        const Ref<IElementXml> copie = archive->RacineDocument();
        Ref<IElementXml> evenementsCopie = PremierElementFils(copie, kEvents);
        const std::vector<Ref<IElementXml>> copies = ElementsFils(evenementsCopie, kEvent);
        for (size_t i = static_cast<size_t>(limite); i < copies.size(); ++i)
            evenementsCopie->SupprimerFils(copies[i]);
        if (Ref<IElementXml> liste = PremierElementFils(copie, kPrecedents))
            copie->SupprimerFils(liste);
        KtFile::CreerRepertoire(FDossierJournal);
        EcrireDocument(archive, KtPath::CombinerChemin(FDossierJournal, nom, true));

        precedents->AffecterAttribut(kIndiceMax, IntToStr(numero));
        for (int32_t i = 0; i < limite; ++i)
            FEvenements->SupprimerFils(evenements[static_cast<size_t>(i)]);
        Ref<IElementXml> entree = FDocument->CreerElement(kJournal);
        TXMLUtils::AffecterTexte(entree, nom);
        precedents->InsererAvant(entree, precedents->PremierFils());
    } catch (...) {
        // The caller saves what stands.
    }
}

bool TDarudEreraduJournalEvenement::PurgerJournauxPrecedents(int32_t ALimite) {
    bool supprime = false;
    try {
        Ref<IElementXml> precedents = JournauxPrecedents();
        const std::vector<Ref<IElementXml>> entrees = ElementsFils(precedents, kJournal);
        const int32_t nombre = static_cast<int32_t>(entrees.size());
        if (ALimite < 1 || nombre < ALimite) return false;
        for (int32_t i = nombre - 1; i >= ALimite - 1; --i) {
            const Ref<IElementXml>& entree = entrees[static_cast<size_t>(i)];
            int32_t numero = 0;
            // An entry of another form names nothing of ours: it goes from the list, its
            // name is never deleted.
            if (EstNomJournalPrecedent(entree->Texte(), numero)) {
                const String chemin =
                    KtPath::CombinerChemin(FDossierJournal, entree->Texte(), true);
                if (plateforme::EntreeExiste(chemin) && !plateforme::SupprimerEntree(chemin)) break;
            }
            precedents->SupprimerFils(entree);
            supprime = true;
        }
    } catch (...) {
    }
    return supprime;
}

void TDarudEreraduJournalEvenement::PurgerALaCreation() {
    try {
        if (PurgerJournauxPrecedents(FMaxJournauxPrecedents)) Sauver();
    } catch (...) {
    }
}

void TDarudEreraduJournalEvenement::PurgerAvantArchivage() {
    PurgerJournauxPrecedents(FMaxJournauxPrecedents - 1);
}

// --- reading -------------------------------------------------------------------------------

String TDarudEreraduJournalEvenement::XPathEvenements(TypeCategoriesJournal ACategories) {
    String predicats;
    for (const String& categorie : ACategories) {
        String propre;
        for (Char c : categorie)
            if (c != u'/' && c != u'.' && c != u'"') propre += c;
        if (!predicats.empty()) predicats += u" or ";
        predicats += u".=\"" + propre + u"\"";
    }
    const String suffixe =
        predicats.empty() ? String() : String(u"/CATEGORIE[") + predicats + u"]/..";
    return String(u"/") + kRoot + u"/" + kEvents + u"/" + kEvent + suffixe;
}

Ref<IElementXml> TDarudEreraduJournalEvenement::GetNoeudJournal(TypeCategoriesJournal ACategories,
                                                                int32_t AIndice) {
    try {
        return NoeudJournal(ACategories, AIndice);
    } catch (...) {
        return nullptr;
    }
}

Ref<IElementXml> TDarudEreraduJournalEvenement::NoeudJournal(TypeCategoriesJournal ACategories,
                                                             int32_t AIndice) {
    if (!EstOuvert()) return nullptr;
    if (!FDocument) Charger();
    if (!JournauxPrecedents() || AIndice < 0) return nullptr;
    Ref<IDocumentXml> page;
    bool precedent = false;
    if (AIndice == 0) {
        page = FDocument;
    } else {
        const String fichier = FichierEntree(AIndice - 1);
        if (fichier.empty()) return nullptr;
        FDocumentPage = nullptr;
        Ref<IDocumentXml> document = TXMLUtils::NouveauDocument();
        document->ChargerFichier(fichier);
        FDocumentPage = document;
        page = document;
        precedent = AIndice == 1 || !FichierEntree(AIndice - 2).empty();
    }
    const bool suivant = !FichierEntree(AIndice).empty();

    return Page(page, ACategories, precedent, suivant);
}

Ref<IElementXml> TDarudEreraduJournalEvenement::Page(const Ref<IDocumentXml>& ADocument,
                                                     TypeCategoriesJournal ACategories,
                                                     bool APrecedent, bool ASuivant) {
    const Ref<IListeNoeudsXml> choisis =
        ADocument->SelectionnerNoeuds(XPathEvenements(ACategories));
    Ref<IElementXml> racine = ADocument->CreerElement(kRoot);
    TXMLUtils::AjouterNoeudTexte(racine, u"JOURNALPRECEDENT", APrecedent ? u"true" : u"false");
    TXMLUtils::AjouterNoeudTexte(racine, u"JOURNALSUIVANT", ASuivant ? u"true" : u"false");
    Ref<IElementXml> evenements = TXMLUtils::AjouterNoeudFils(racine, kEvents);
    for (int32_t i = 0; i < choisis->Nombre(); ++i)
        evenements->AjouterFils(choisis->Noeud(i)->Cloner(true));
    return racine;
}

String TDarudEreraduJournalEvenement::GetJournal(TypeCategoriesJournal ACategories,
                                                 int32_t AIndice) {
    try {
        const Ref<IElementXml> page = GetNoeudJournal(ACategories, AIndice);
        return page ? page->Xml() : String();
    } catch (...) {
        return String();
    }
}

Ref<IDocumentXml>
TDarudEreraduJournalEvenement::GetDocumentJournal(TypeCategoriesJournal ACategories,
                                                  int32_t AIndice) {
    Ref<IDocumentXml> document = TXMLUtils::NouveauDocument();
    const String texte = GetJournal(ACategories, AIndice);
    if (!texte.empty()) document->ChargerXml(texte);
    return document;
}

String
TDarudEreraduJournalEvenement::GetExtractionJournal(const TypeDescripteurArticle& ADescripteurs) {
    if (!FExtracteur) return String();
    return FExtracteur->Extraire(FCheminFichier, ADescripteurs);
}

Ref<IDocumentXml>
TDarudEreraduJournalEvenement::GetDocumentExtraction(const TypeDescripteurArticle& ADescripteurs) {
    Ref<IDocumentXml> document = TXMLUtils::NouveauDocument();
    const String texte = GetExtractionJournal(ADescripteurs);
    if (!texte.empty()) document->ChargerXml(texte);
    return document;
}

// --- the rest ------------------------------------------------------------------------------

void TDarudEreraduJournalEvenement::SetObservateur(IObservateurJournalEvenement* AObservateur) {
    FObservateur = AObservateur;
}

void TDarudEreraduJournalEvenement::SetExtracteur(IExtracteurJournalEvenement* AExtracteur) {
    FExtracteur = AExtracteur;
}

String TDarudEreraduJournalEvenement::GetCheminFichier() {
    EstOuvert();
    return FCheminFichier;
}

String TDarudEreraduJournalEvenement::EncadrerMarqueurs(const String& ATexte) {
    return u"<*" + ATexte + u"*>";
}
