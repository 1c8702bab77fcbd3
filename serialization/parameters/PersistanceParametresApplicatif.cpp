/*
 * Keeps one XML parameter document in memory and exchanges it with its file under a global named
 * mutex. Construction settles the file name, derives the mutex name from it and reads the file;
 * edits then stay in memory until a write stamps the root's version and saves. The version of the
 * file noted at each read or save is the shared state: writes, updates and the optional watcher
 * compare it with the disk to notice another program's change and tell the registered handler. A
 * read-change-write goes through one call that holds the mutex from the fresh read to the save.
 * Content that does not parse, or has the wrong root, is moved aside and replaced in memory by an
 * empty document.
 */
#include "serialization/parameters/PersistanceParametresApplicatif.h"

#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/LigneDeCommande.h"
#include "foundation/services/ServiceKorva.h"
#include "foundation/system/ExceptionSysteme.h"
#include "foundation/system/Hachage.h"
#include "foundation/system/KtPath.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Dossiers.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/system/InfosFichier.h"
#include "platform/system/MutexNomme.h"
#include "platform/system/NotificationChangement.h"
#include "platform/system/SectionVersion.h"
#include "serialization/xml/XMLUtils.h"

#include <chrono>
#include <thread>

KT_CHAINE_RESSOURCE(RS_ErreurLectureFichierXML, u"Erreur lecture fichier XML");
KT_CHAINE_RESSOURCE(RS_RootInvalide, u"root invalide");
KT_CHAINE_RESSOURCE(
    RS_FichierParametresVerrouille_SD,
    u"Le fichier de paramètres %s est utilisé par un autre programme depuis plus de %d "
    u"secondes.");
KT_CHAINE_RESSOURCE(
    RS_ValeurCheminRefusee_SS,
    u"La valeur « %s » de « %s » est refusée : un nom de fichier ne peut contenir ni « .. », "
    u"ni « / », ni « \\ », ni être un chemin absolu.");

KT_DEFINIR_CLASSE(EFichierParametresVerrouille, Exception)
KT_DEFINIR_CLASSE(EValeurCheminRefusee, Exception)
KT_DEFINIR_CLASSE(TPersistanceParametresApplicatif, TObjetInterfacable,
                  IPersistanceParametresApplicatif, IPersistanceParametresApplicatifPartages)
KT_DEFINIR_CLASSE(TTraitementModifExternePersistanceApplicatif, TObjetInterfacable,
                  ITraitementSurModificationFichier)

uint32_t TPersistanceParametresApplicatif::DelaiMaxVerrou = 30000;

namespace {

constexpr const Char* kRacine = u"ROOT";
// The same attribute name serves two formats: dotted text such as "5.2.10" on the root, and a
// plain integer on the nodes below it.
constexpr const Char* kAttributVersion = u"VERSION";
constexpr const Char* kExtension = u".xcfg";
constexpr const Char* kCommutateurSuffixe = u"ForcerSuffixeXFCGApp";
// Five attempts with a pause between them make four pauses, so a file that stays unreadable costs
// about 400 ms before LireOctets raises.
constexpr int kEssaisOuverture = 5;
constexpr auto kPauseEntreEssais = std::chrono::milliseconds(100);

// Lower case as the platform's file-name folding does for the letters of French paths:
// ASCII, Latin-1 and Latin Extended-A.
String EnMinuscules(const String& ATexte) {
    String resultat = ATexte;
    for (Char& c : resultat) {
        // Adding 32 turns U+00C9 into U+00E9. U+00D7 is the multiplication sign, which sits among
        // the capitals but has no lower case.
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            c = static_cast<Char>(c + 32);
        else if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x17F) {
            // Pairs upper/lower: even/odd up to U+0137 and from U+014A, odd/even between.
            const bool pairImpair = c <= 0x137 || (c >= 0x14A && c <= 0x177);
            // U+0100 is even and becomes U+0101; U+0139 is odd and becomes U+013A. U+0178 stands
            // alone because its lower case, U+00FF, lies back in Latin-1. A letter that is already
            // lower case fails the parity test and stays as it is.
            if (pairImpair && c % 2 == 0)
                c = static_cast<Char>(c + 1);
            else if (!pairImpair && c != 0x178 && c % 2 == 1)
                c = static_cast<Char>(c + 1);
            else if (c == 0x178)
                c = 0xFF;
        }
    }
    return resultat;
}

String HexaMajuscules(const std::vector<uint8_t>& AOctets) {
    return plateforme::OctetsEnHexa(AOctets.data(), AOctets.size(), true);
}

struct TPartiesNom {
    String Dossier; // with its final delimiter, or empty
    String Base;
    String Extension; // with its dot, or empty
};

// Cuts at the last delimiter and then at the last dot of the name alone, so a dot in a folder name
// never counts. "config.old.xcfg" gives the base "config.old" and the extension ".xcfg"; joining
// the three parts gives the input back.
TPartiesNom Decouper(const String& AFichier) {
    TPartiesNom parties;
    const size_t barre = AFichier.rfind(KtPath::DelimiteurChemin);
    const size_t debutNom = barre == String::npos ? 0 : barre + 1;
    parties.Dossier = AFichier.substr(0, debutNom);
    String nom = AFichier.substr(debutNom);
    const size_t point = nom.rfind(u'.');
    // A dot in first position is part of the name, not the start of an extension: ".xcfg" gives
    // the base ".xcfg" and an empty extension.
    if (point != String::npos && point > 0) {
        parties.Extension = nom.substr(point);
        nom.resize(point);
    }
    parties.Base = std::move(nom);
    return parties;
}

String NomExecutableSansExtension() {
    return Decouper(plateforme::CheminExecutable()).Base;
}

std::string Utf8(const String& ATexte) {
    return plateforme::EnUtf8(ATexte);
}

// A folder of that name counts as no file, so callers never try to read, copy or delete one as if
// it were the parameter file.
bool FichierExiste(const String& AFichier) {
    plateforme::TInfosFichier infos;
    return plateforme::LireInfosFichier(AFichier, infos) && !infos.EstDossier;
}

// All zeros when there is no file to describe.
plateforme::TInfosFichier VersionFichier(const String& AFichier) {
    plateforme::TInfosFichier infos;
    plateforme::LireInfosFichier(AFichier, infos);
    return infos;
}

// An empty folder is accepted without a call, which covers a file name given without any path.
void CreerDossiers(const String& ADossier) {
    if (ADossier.empty() || plateforme::CreerDossiers(ADossier)) return;
    throw Exception(Format(u"Impossible de créer le répertoire %s : %s",
                           {ADossier, plateforme::SysErrorMessage(plateforme::GetLastError())}));
}

[[noreturn]] void LeverLecture(const String& AFichier, uint32_t ACode) {
    EFichierXml erreur(Format(plateforme::RS_XmlLectureFichier_SS,
                              {AFichier, plateforme::SysErrorMessage(ACode)}));
    // The system code travels with the exception, so a caller can tell the causes apart without
    // parsing the text.
    erreur.ErrorCode = ACode;
    throw erreur;
}

// The file's bytes; false when the file vanished meanwhile. A reading that keeps failing
// is an error of the caller's, never a sign of a corrupted file.
bool LireOctets(const String& AFichier, TBytes& AOctets) {
    for (int essai = 1;; ++essai) {
        if (plateforme::LireFichier(AFichier, AOctets)) return true;
        // The code is taken before anything else can replace it. Only "file not found" ends the
        // loop quietly; another failure, such as a sharing conflict, is tried again because it may
        // pass.
        const uint32_t code = plateforme::GetLastError();
        if (code == plateforme::ERROR_FILE_NOT_FOUND) return false;
        if (essai == kEssaisOuverture) LeverLecture(AFichier, code);
        std::this_thread::sleep_for(kPauseEntreEssais);
    }
}

void EcrireMessage(const String& AFichier, const String& AMessage) {
    // The three bytes are the UTF-8 byte order mark, which lets a text editor recognise the
    // encoding of the accented text.
    std::string octets = "\xEF\xBB\xBF" + Utf8(AMessage);
    plateforme::EcrireFichierAtomique(AFichier, reinterpret_cast<const uint8_t*>(octets.data()),
                                      octets.size());
}

// Decimal with an optional sign, on 32 bits; no blank and no hexadecimal.
int32_t VersEntier(const String& ATexte) {
    plateforme::TEntierLu lu;
    // The magnitude limit is one above the largest positive value so that "-2147483648" can be
    // read; the second test then refuses "2147483648" without a sign.
    if (!plateforme::LireEntier(ATexte, {.Signe = true, .Maximum = 0x80000000u}, lu) ||
        (!lu.Negatif && lu.Magnitude > 0x7FFFFFFFu))
        throw EConvertError(Format(RS_EntierIncorrect_S, {ATexte}));
    return static_cast<int32_t>(lu.Negatif ? 0 - lu.Magnitude : lu.Magnitude);
}

} // namespace

// --- the mutex, held for one scope ------------------------------------------------------

class TPersistanceParametresApplicatif::TVerrou {
public:
    // If the wait fails, the constructor throws and the destructor does not run, so a mutex that
    // was not obtained is never released. Scopes nest: MettreAJour holds one while LireFichier
    // takes another on the same thread, which relies on the mutex being re-enterable by its owner,
    // with one release for each acquisition.
    explicit TVerrou(TPersistanceParametresApplicatif& APersistance) : p_(APersistance) {
        p_.AcquerirMutex();
    }
    ~TVerrou() { p_.LibererMutex(); }
    TVerrou(const TVerrou&) = delete;
    TVerrou& operator=(const TVerrou&) = delete;

private:
    TPersistanceParametresApplicatif& p_;
};

void TPersistanceParametresApplicatif::AcquerirMutex() {
    switch (FMutex->Attendre(DelaiMaxVerrou)) {
    case plateforme::WAIT_OBJECT_0:
        return;
    case plateforme::WAIT_TIMEOUT:
        // The limit is kept in milliseconds and shown in whole seconds: 30000 is displayed as 30.
        throw EFichierParametresVerrouille(
            Format(RS_FichierParametresVerrouille_SD, {FNomFichier, DelaiMaxVerrou / 1000}));
    default:
        ExceptionSysteme::LeverExceptionDerniereErreur(RS_ErreurInterne_DSS,
                                                       u"WaitForSingleObject");
    }
}

void TPersistanceParametresApplicatif::LibererMutex() {
    FMutex->Liberer();
}

// --- construction -----------------------------------------------------------------------

TPersistanceParametresApplicatif::TPersistanceParametresApplicatif(const String& AFichier,
                                                                   const String& AVersion,
                                                                   TypeNiveauDossierSpecial ANiveau)
    : TObjetInterfacable(true), FNiveau(ANiveau), FVersion(AVersion) {
    // Testing for empty first is what allows back() in the next branch, since it may not be called
    // on an empty string.
    if (AFichier.empty()) {
        const TPartiesNom exe = Decouper(plateforme::CheminExecutable());
        FNomFichier = exe.Dossier + exe.Base + kExtension;
    } else if (AFichier.back() == KtPath::DelimiteurChemin) {
        FNomFichier = KtPath::CheminComplet(AFichier + NomExecutableSansExtension() + kExtension);
    } else {
        FNomFichier = AFichier;
    }
    FDocument = TXMLUtils::NouveauDocument();
    // The order matters: the mutex name is computed from the final file name, and LireFichier
    // locks the mutex, so both must be in place before the read.
    FMutex = OuvrirMutexGlobal(NomMutex(FNomFichier));
    LireFichier();
}

TPersistanceParametresApplicatif::~TPersistanceParametresApplicatif() {
    try {
        // Stops the watcher while the object is still whole, because its handler holds a plain
        // pointer to this object. When nothing is being watched the call returns at once.
        SetAvecServiceKorvaSurveillance(false);
    } catch (...) {
        // A destructor raises nothing; the watcher is gone with its registration anyway.
    }
    FMutex.reset();
}

TPersistanceParametresApplicatif* TPersistanceParametresApplicatif::Create(const String& AFichier,
                                                                           const String& AVersion) {
    return Creer<TPersistanceParametresApplicatif>(AFichier, AVersion);
}

TPersistanceParametresApplicatif*
TPersistanceParametresApplicatif::CreateFichier(IInformationApplication* AInformationApplication,
                                                const String& AFichier) {
    return Creer<TPersistanceParametresApplicatif>(
        AFichier, AInformationApplication->GetVersion().EnChaine(u"."));
}

TPersistanceParametresApplicatif* TPersistanceParametresApplicatif::CreateConfig(
    IInformationApplication* AInformationApplication, IDossierSpecial* ADossierSpecial,
    TypeNiveauDossierSpecial ANiveau, const String& ASousDossier) {
    const String dossier = ADossierSpecial->GetDossier(
        kBaseDonneesCommunes, ANiveau, kOptionCreerDossier | kOptionDossierPays, ASousDossier);
    // The file name is appended with no delimiter in between, so the folder obtained above has to
    // end with one.
    return Creer<TPersistanceParametresApplicatif>(
        dossier + u"config.xcfg", AInformationApplication->GetVersion().EnChaine(u"."), ANiveau);
}

TPersistanceParametresApplicatif* TPersistanceParametresApplicatif::CreateApplication(
    IInformationApplication* AInformationApplication, IDossierSpecial* ADossierSpecial) {
    String nom = NomExecutableSansExtension();
    String suffixe;
    if (TLigneDeCommande::ValeurParam(kCommutateurSuffixe, suffixe)) {
        // The suffix comes from the command line and becomes part of a file name, so it is checked
        // before it is joined. With an executable named "App", the suffix "Test" leads to
        // "App_Test.xcfg".
        VerifierNomSimple(suffixe, kCommutateurSuffixe);
        nom = Format(u"%s_%s", {nom, suffixe});
    }
    return Creer<TPersistanceParametresApplicatif>(
        ADossierSpecial->GetDossierApplication() + nom + kExtension,
        AInformationApplication->GetVersion().EnChaine(u"."), NDS_Application);
}

std::unique_ptr<plateforme::TMutexNomme>
TPersistanceParametresApplicatif::OuvrirMutexGlobal(const String& ANom) {
    std::unique_ptr<plateforme::TMutexNomme> mutex =
        plateforme::TMutexNomme::Ouvrir(ANom, plateforme::kSddlAccesTous, false);
    if (mutex) return mutex;
    // Read straight after the failed opening, before the calls below can change the last error. It
    // is then used both to recognise a detailed message and to fill the exception.
    const uint32_t code = plateforme::GetLastError();
    // The refusal already says which folder and why; the bare code would hide it.
    if (const String texte = plateforme::MessageDerniereErreur();
        texte != plateforme::SysErrorMessage(code)) {
        EOSError e(texte);
        e.ErrorCode = code;
        throw e;
    }
    ExceptionSysteme::LeverExceptionDerniereErreur(RS_ErreurInterne_DSS, u"CreateMutex");
}

// --- names ------------------------------------------------------------------------------

String TPersistanceParametresApplicatif::NomMutex(const String& AFichier) {
    // Hashing gives a name of fixed length with no backslash, which Windows forbids in a mutex
    // name after the "Global\" prefix. Lower-casing first makes spellings that differ only in case
    // meet on one mutex; otherwise the text must be identical, so programs sharing a file have to
    // pass its path in the same form.
    return u"Global\\" + HexaMajuscules(Hachage::Md5Chaine(EnMinuscules(AFichier)));
}

String TPersistanceParametresApplicatif::NomCopieCorrompue(const String& AFichier) {
    const TPartiesNom p = Decouper(AFichier);
    // The marker goes before the extension: "config.xcfg" gives "config.corrompu.xcfg", and its
    // message file is "config.corrompu.xcfg.txt".
    return p.Dossier + p.Base + u".corrompu" + p.Extension;
}

String TPersistanceParametresApplicatif::NomMessageCorruption(const String& AFichier) {
    return NomCopieCorrompue(AFichier) + u".txt";
}

String TPersistanceParametresApplicatif::NomCopieDatee(const String& AFichier, TDateTime AMoment) {
    const plateforme::TElementsDateHeure e = plateforme::DecoderDateTime(AMoment);
    // Pads to two digits, so month 3 is written "03" and the dated names sort in order of time.
    // The name stops at the minute, so two copies made within the same minute would bear the same
    // name.
    const auto deux = [](int n) { return String(n < 10 ? u"0" : u"") + IntToStr(n); };
    String annee = IntToStr(e.Annee);
    while (annee.size() < 4)
        annee.insert(0, u"0");
    const TPartiesNom p = Decouper(AFichier);
    return p.Dossier + p.Base + u"_" + annee + u"_" + deux(e.Mois) + u"_" + deux(e.Jour) + u"_" +
           deux(e.Heure) + u"_" + deux(e.Minute) + p.Extension;
}

void TPersistanceParametresApplicatif::VerifierNomSimple(const String& AValeur,
                                                         const String& AOrigine) {
    // The ".." is searched anywhere in the value, so "a..b" is refused as well, while "Test.v2"
    // passes.
    bool refuse = AValeur.empty() || AValeur == u"." || AValeur.find(u"..") != String::npos;
    for (Char c : AValeur)
        refuse = refuse || c == u'/' || c == u'\\' || c < 0x20 || c == 0x7F;
    if (refuse) throw EValeurCheminRefusee(Format(RS_ValeurCheminRefusee_SS, {AValeur, AOrigine}));
}

// --- reading and writing ----------------------------------------------------------------

void TPersistanceParametresApplicatif::DocumentVide() {
    // The new root carries no version yet: GetVersion gives an empty list until EcrireSousVerrou
    // stamps the attribute. The file on disk is not touched.
    FDocument = TXMLUtils::NouveauDocumentAvecRacine(kRacine);
}

void TPersistanceParametresApplicatif::LireFichier() {
    // Each read starts a new document, so nodes a caller obtained earlier do not belong to the one
    // read here, and changes not yet written are dropped.
    FDocument = TXMLUtils::NouveauDocument();
    TVerrou verrou(*this);
    const String copieCorrompue = NomCopieCorrompue(FNomFichier);
    // The flag follows the presence of the set-aside copy, so it stays true in later runs, even
    // after a good read, until EffacerCorruption deletes that copy.
    FCorrompu = FichierExiste(copieCorrompue);
    // Taken before the bytes: a change that comes between makes the next write stop
    // rather than go over it unseen.
    const plateforme::TInfosFichier version = VersionFichier(FNomFichier);
    TBytes octets;
    // The second test covers a file deleted between the check and the read. Either way the result
    // is an empty document and an all-zero version, which is what VersionFichier also gives for an
    // absent file.
    if (!FichierExiste(FNomFichier) || !LireOctets(FNomFichier, octets)) {
        DocumentVide();
        FVersionFichier = plateforme::TInfosFichier();
        return;
    }
    // Stays empty when the content is good; otherwise it holds the reason, which also becomes the
    // text of the message file.
    String erreur;
    try {
        FDocument->ChargerOctets(octets);
        FVersionFichier = version;
        Ref<IElementXml> racine = FDocument->RacineDocument();
        // The root's name is compared in upper case, so "root" and "Root" are accepted too. A
        // document without a root is treated like one with the wrong name.
        if (!racine || plateforme::MajusculesAscii(racine->NomNoeud()) != kRacine)
            erreur = RS_RootInvalide;
    } catch (const EDocumentXmlIncorrect&) {
        erreur = RS_ErreurLectureFichierXML;
    }
    if (erreur.empty()) return;

    // Set aside, never lost: when the move fails the error reaches the caller, since the
    // next write would replace the file.
    if (!plateforme::RenommerEntree(FNomFichier, copieCorrompue))
        ExceptionSysteme::LeverExceptionDerniereErreur(RS_ErreurInterne_DSS, u"MoveFile");
    try {
        EcrireMessage(NomMessageCorruption(FNomFichier), erreur);
    } catch (const Exception&) {
        // The message is a courtesy: the copy is what matters.
    }
    DocumentVide();
    // After the move nothing is left under the original name, so the version noted during loading
    // no longer applies. Keeping it would make the next check report a change by someone else.
    FVersionFichier = plateforme::TInfosFichier();
    FCorrompu = true;
}

bool TPersistanceParametresApplicatif::ModifieParAilleurs() {
    // An absent file gives all zeros on both sides, so a file that did not exist and still does
    // not counts as unchanged.
    return !plateforme::MemeVersionFichier(VersionFichier(FNomFichier), FVersionFichier);
}

// The caller must already hold the mutex, so that no other program using it can write between the
// comparison and the save. The root's version is stamped first, and stays in the document even
// when the write is then skipped.
bool TPersistanceParametresApplicatif::EcrireSousVerrou() {
    if (Ref<IElementXml> racine = GetNodeRoot())
        racine->AffecterAttribut(kAttributVersion, FVersion);
    // The comparison stops a write only when a handler is registered; without one the save
    // replaces whatever is there. Noting the new version before returning means one outside change
    // stops one write: a second attempt goes through unless the file has changed again.
    if (FTraitementModifExterne && ModifieParAilleurs()) {
        FVersionFichier = VersionFichier(FNomFichier);
        return false;
    }
    CreerDossiers(KtPath::DossierDe(FNomFichier));
    TXMLUtils::SauverDocument(FDocument, FNomFichier);
    // Taken while the mutex is still held, so that this object's own save is not later mistaken
    // for someone else's change.
    FVersionFichier = VersionFichier(FNomFichier);
    return true;
}

void TPersistanceParametresApplicatif::SignalerModifExterne(bool APendantEcriture) {
    // The local reference keeps the handler alive during the call, even if it replaces or clears
    // itself on this object.
    if (Ref<ITraitementModifExternePersistanceApplicatif> traitement = FTraitementModifExterne)
        traitement->SurModificationExterne(this, APendantEcriture);
}

bool TPersistanceParametresApplicatif::EcrireFichier() {
    bool ecrit;
    {
        // This inner scope ends before the handler is called, so the lock taken here is not kept
        // while foreign code runs.
        TVerrou verrou(*this);
        ecrit = EcrireSousVerrou();
    }
    if (!ecrit) SignalerModifExterne(true);
    return ecrit;
}

bool TPersistanceParametresApplicatif::MettreAJour(
    const std::function<bool(IPersistanceParametresApplicatif*)>& AModification) {
    bool modifieAilleurs, ecrit = false, refuse = false;
    {
        TVerrou verrou(*this);
        // Must come before LireFichier, which overwrites the noted version and would hide the
        // difference.
        modifieAilleurs = ModifieParAilleurs();
        LireFichier();
        // The change works on the document just read, so other programs' values are kept. When it
        // gives false nothing is saved, but whatever it altered stays in memory. If it throws, the
        // lock is released by its scope and no handler is called.
        if (AModification(this)) {
            ecrit = EcrireSousVerrou();
            refuse = !ecrit;
        }
    }
    if (modifieAilleurs) SignalerModifExterne(false);
    if (refuse) SignalerModifExterne(true);
    return ecrit;
}

Ref<IElementXml> TPersistanceParametresApplicatif::GetNodeRoot() {
    return FDocument ? FDocument->RacineDocument() : Ref<IElementXml>();
}

TypeVersion TPersistanceParametresApplicatif::GetVersion() {
    const String texte = TXMLUtils::ValeurAttribut(GetNodeRoot(), kAttributVersion);
    TypeVersion version;
    if (texte.empty()) return version;
    size_t debut = 0;
    for (;;) {
        const size_t point = texte.find(u'.', debut);
        // For "5.2" the first pass takes "5" and moves past the dot; the second finds no further
        // dot, takes the rest, "2", and ends the loop.
        const String piece =
            texte.substr(debut, point == String::npos ? String::npos : point - debut);
        version.Numeros.push_back(static_cast<Cardinal>(VersEntier(piece)));
        if (point == String::npos) break;
        debut = point + 1;
    }
    return version;
}

bool TPersistanceParametresApplicatif::AtteindreNoeud(const String& AXPath, Ref<INoeudXml>& ANoeud,
                                                      bool& ACree, int32_t& AVersion) {
    ACree = false;
    AVersion = 0;
    Ref<IElementXml> racine = GetNodeRoot();
    // When there is no root or nothing matches, the caller gets false with a null node and version
    // 0, which differs from the 1 given for a node found without a version.
    ANoeud = racine ? XMLUtils::SelectionnerNoeud(racine, AXPath) : Ref<INoeudXml>();
    if (!ANoeud) return false;
    AVersion = TXMLUtils::ValeurAttributInt(ANoeud, kAttributVersion, 1);
    return true;
}

Ref<INoeudXml> TPersistanceParametresApplicatif::AjouterNoeud(const String& ANom, int32_t AVersion,
                                                              bool ARemplacer) {
    Ref<IElementXml> racine = GetNodeRoot();
    // The name is used here as an XPath and below as the name of the new element, so it has to be
    // a plain element name, not a longer path.
    Ref<INoeudXml> noeud = XMLUtils::SelectionnerNoeud(racine, ANom);
    // Without replacement an existing node is returned with its content intact. With it, the first
    // match is removed along with its children and an empty node is added in its place.
    if (ARemplacer && noeud) {
        racine->SupprimerFils(noeud);
        noeud = nullptr;
    }
    if (!noeud) noeud = TXMLUtils::AjouterNoeudFils(racine, ANom);
    // Version 0 means "leave the attribute alone": an existing node keeps its number, and a new
    // one has none, which AtteindreNoeud then reads as 1.
    if (AVersion != 0) TXMLUtils::AffecterAttribut(noeud, kAttributVersion, IntToStr(AVersion));
    return noeud;
}

void TPersistanceParametresApplicatif::ReInitialiserDocument(bool ASauverCopie) {
    // Held across the copy and the write so that another program cannot save between them.
    // EcrireFichier takes the mutex a second time within this scope.
    TVerrou verrou(*this);
    // Best effort, under a name that must not exist yet; a second name of the same file
    // will do, since a later save replaces the file's name with a new file.
    if (ASauverCopie && FichierExiste(FNomFichier))
        plateforme::CopierFichierSansEcraser(
            FNomFichier, NomCopieDatee(FNomFichier, plateforme::MaintenantLocal()));
    DocumentVide();
    EcrireFichier();
}

void TPersistanceParametresApplicatif::EffacerCorruption() {
    const String copie = NomCopieCorrompue(FNomFichier);
    // The copy itself has to go, since LireFichier sets the flag from its presence; clearing only
    // the flag would bring it back at the next read.
    if (FichierExiste(copie)) plateforme::SupprimerEntree(copie);
    FCorrompu = false;
}

// --- watching ---------------------------------------------------------------------------

void TPersistanceParametresApplicatif::SetAvecServiceKorvaSurveillance(bool AAvec) {
    // Asking for the current state does nothing, so the service is not registered twice and the
    // stopping branch always has a service to work on.
    if (AAvec == GetAvecServiceKorvaSurveillance()) return;
    if (AAvec) {
        Ref<ITraitementSurModificationFichier> traitement(
            Creer<TTraitementModifExternePersistanceApplicatif>(this));
        // The service receives the handler, and the handler points back to this object without
        // counting it, so the three do not keep one another alive in a circle. A write to the file
        // then arrives through SurModificationFichier in VerifierModifExterne.
        Ref<IServiceKorva> service(Creer<TSurveillantModificationFichier>(
            FNomFichier, traitement.Get(), plateforme::FILE_NOTIFY_CHANGE_LAST_WRITE));
        TServicesApplication::Ajouter(service.Get(), dsiIdle, psiIndifferent, true);
        FServiceSurveillance = service;
    } else {
        // The local reference keeps the service alive through the steps below while the field
        // already reads as "not watching". The service is made inactive first, then cut from its
        // handler, then taken off the application's list.
        Ref<IServiceKorva> service = std::move(FServiceSurveillance);
        FServiceSurveillance = nullptr;
        service->SetActif(false);
        // The handler must not outlive this object through a reference kept elsewhere.
        if (auto surveillant = Interroger<IServiceKorvaSurveillantModificationFichier>(service))
            surveillant->DetacherTraitement();
        TServicesApplication::Enlever(service.Get());
    }
}

void TPersistanceParametresApplicatif::VerifierModifExterne() {
    Ref<ITraitementModifExternePersistanceApplicatif> traitement = FTraitementModifExterne;
    // Leaving before the noted version is updated keeps the change pending: a handler registered
    // later can still be told of it.
    if (!traitement) return;
    const plateforme::TInfosFichier version = VersionFichier(FNomFichier);
    if (plateforme::MemeVersionFichier(version, FVersionFichier)) return;
    // Stored before the handler runs, so several notifications for one change lead to a single
    // call. After this object's own save the versions are equal and the method has already
    // returned.
    FVersionFichier = version;
    traitement->SurModificationExterne(this, false);
}

// --- TTraitementModifExternePersistanceApplicatif ---------------------------------------

TTraitementModifExternePersistanceApplicatif::TTraitementModifExternePersistanceApplicatif(
    TPersistanceParametresApplicatif* APersistance)
    : TObjetInterfacable(true), FPersistance(APersistance) {}

void TTraitementModifExternePersistanceApplicatif::SurModificationFichier(const String&) {
    // The notification is only a hint to look: the version comparison decides whether the file
    // really changed.
    if (FPersistance) FPersistance->VerifierModifExterne();
}

// A watch error is ignored here. With a handler registered, an outside change is still noticed
// when EcrireSousVerrou compares versions before a save.
void TTraitementModifExternePersistanceApplicatif::SurErreurSurveillance(const String&,
                                                                         Exception*) {}
