/*
 * Reads, adds and removes administered servers in an XML list that several processes may share.
 * Each of the three list operations takes a named mutex through TVerrou, opens the file and works
 * inside MettreAJour, whose callback returns whether it changed the tree. Reading also deletes
 * entries whose program is gone and leaves out, without deleting them, those whose program or pipe
 * name is refused. The element names and enumerator names form the file format shared by the
 * reading and writing halves.
 */
#include "serialization/parameters/PersistanceInfosServeursAdministres.h"

#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/system/ExceptionSysteme.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/system/InfosFichier.h"
#include "platform/system/MutexNomme.h"
#include "platform/system/TubesNommes.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"
#include "serialization/xml/XMLUtils.h"

KT_CHAINE_RESSOURCE(RS_NomListeServeursAdministrables, u"ListeServeursAdministrables.xml");

KT_DEFINIR_CLASSE(TPersistanceInfosServeursAdministres, TObject)

namespace {

// Decides the fate of an entry in LireEntrees: Absent deletes it from the file, Refuse keeps it
// there but out of the result, Admis lets it be read.
enum class TypeEtatExecutable : uint8_t { Absent, Refuse, Admis };

// Both conditions must hold: the owner is 0, the superuser, or the current user, and others have
// no write right. A file of the current user that others may write is refused.
bool ProprietaireAdmis(const plateforme::TInfosFichier& AInfos) {
    return (AInfos.Proprietaire == 0 || AInfos.Proprietaire == plateforme::UtilisateurCourant()) &&
           (AInfos.Droits & plateforme::kEcritureAutres) == 0;
}

// A path that names exactly one place: absolute, without "." or ".." components.
bool CheminPropre(const String& AChemin) {
    if (AChemin.empty() || AChemin[0] != u'/') return false;
    // Skips the leading slash, then checks one component per turn. "/opt/../a" gives "opt", then
    // "..", and fails; "/a/b" ends with debut at 5, past its size of 4. Empty components, as in
    // "/a//b", pass.
    size_t debut = 1;
    while (debut <= AChemin.size()) {
        size_t fin = AChemin.find(u'/', debut);
        if (fin == String::npos) fin = AChemin.size();
        const std::u16string_view composant(AChemin.data() + debut, fin - debut);
        if (composant == u"." || composant == u"..") return false;
        debut = fin + 1;
    }
    return true;
}

// Absent entries are forgotten as the original forgets uninstalled programs; a program that
// someone else could have put or changed is never handed on to be started.
TypeEtatExecutable EtatExecutable(const String& AChemin) {
    // An entry with an empty path is thus deleted from the list, not merely skipped.
    if (AChemin.empty()) return TypeEtatExecutable::Absent;
    // The shape is tested before the disk is consulted, so a relative path keeps its entry in the
    // file.
    if (!CheminPropre(AChemin)) return TypeEtatExecutable::Refuse;
    plateforme::TInfosFichier infos;
    if (!plateforme::LireInfosFichier(AChemin, infos)) {
        // Only "not found" tells that the program was uninstalled; a folder that cannot be
        // searched for a while keeps the entry.
        const uint32_t code = plateforme::GetLastError();
        return code == plateforme::ERROR_FILE_NOT_FOUND || code == plateforme::ERROR_PATH_NOT_FOUND
                   ? TypeEtatExecutable::Absent
                   : TypeEtatExecutable::Refuse;
    }
    // Something that exists but is not a file, such as a folder put in the program's place, counts
    // as gone.
    if (!infos.EstFichier) return TypeEtatExecutable::Absent;
    return ProprietaireAdmis(infos) ? TypeEtatExecutable::Admis : TypeEtatExecutable::Refuse;
}

// Applies the program's ownership rule to the list itself. The answer is also true when no file
// information can be read, as before the first server is registered.
bool ListeDigneDeConfiance(const String& AFichier) {
    plateforme::TInfosFichier infos;
    return !plateforme::LireInfosFichier(AFichier, infos) || ProprietaireAdmis(infos);
}

// Turns an enumerator name stored as text back into its value, the reverse of GetEnumName in
// EnregistrerServeur. Renaming an enumerator therefore changes what existing lists mean.
template <class T>
T ValeurEnumeration(const Ref<INoeudXml>& ANoeud, const String& AXPath) {
    const int64_t ordinal =
        plateforme::GetEnumValue(TypeInfo<T>(), TXMLUtils::ValeurTexte(ANoeud, AXPath));
    return static_cast<T>(ordinal);
}

// Has nothing to refuse, but returns bool so that LireEntrees can call it like LireServeur.
bool LireExecutable(const Ref<INoeudXml>& ANoeud, TypeInfosExecutable& AInfos) {
    AInfos.CheminCompletExe = TXMLUtils::ValeurTexte(ANoeud, u"CHEMINCOMPLETEXE");
    AInfos.Version.DeserialiserDepuisXml(ANoeud);
    AInfos.Plateforme = ValeurEnumeration<TypePlateforme>(ANoeud, u"PLATEFORME");
    AInfos.PaysDistribution = ValeurEnumeration<TypePaysDistribution>(ANoeud, u"PAYSDISTRIBUTION");
    return true;
}

// False for an entry whose pipe name is shaped as a path: it is left in the file, unread.
bool LireServeur(const Ref<INoeudXml>& ANoeud, TypeInfosServeurAdministre& AInfos) {
    AInfos.CheminCompletExe = TXMLUtils::ValeurTexte(ANoeud, u"CHEMINCOMPLETEXE");
    AInfos.NomTubeNomme = TXMLUtils::ValeurTexte(ANoeud, u"NOMTUBENOMME");
    // An empty pipe name is accepted. On refusal AInfos is left half filled, and LireEntrees
    // discards it.
    if (!AInfos.NomTubeNomme.empty() && !plateforme::NomTubeSansChemin(AInfos.NomTubeNomme))
        return false;
    AInfos.Nom = TXMLUtils::ValeurTexte(ANoeud, u"NOM");
    AInfos.Descriptif = TXMLUtils::ValeurTexte(ANoeud, u"DESCRIPTIF");
    AInfos.IdentifiantServiceWindows = TXMLUtils::ValeurTexte(ANoeud, u"IDENTIFIANTSERVICEWINDOWS");
    AInfos.Version.DeserialiserDepuisXml(ANoeud);
    AInfos.Plateforme = ValeurEnumeration<TypePlateforme>(ANoeud, u"PLATEFORME");
    AInfos.PaysDistribution = ValeurEnumeration<TypePaysDistribution>(ANoeud, u"PAYSDISTRIBUTION");
    AInfos.GUID = TXMLUtils::ValeurTexte(ANoeud, u"GUID");
    return true;
}

// Reads the entries the XPath selects, removing those whose executable is gone and leaving
// out those ALire refuses; true when one was removed.
template <class T, class F>
bool LireEntrees(const Ref<INoeudXml>& ARacine, const String& AXPath, std::vector<T>& AEntrees,
                 F ALire) {
    bool retire = false;
    Ref<IListeNoeudsXml> noeuds = XMLUtils::SelectionnerNoeuds(ARacine, AXPath);
    // The index moves on even after a removal, so the loop relies on noeuds being a fixed
    // selection and not a live view of the tree. A null list is treated as empty.
    for (int32_t i = 0; noeuds && i < noeuds->Nombre(); ++i) {
        Ref<INoeudXml> noeud = noeuds->Noeud(i);
        switch (EtatExecutable(TXMLUtils::ValeurTexte(noeud, u"CHEMINCOMPLETEXE"))) {
        case TypeEtatExecutable::Absent:
            noeud->Parent()->SupprimerFils(noeud);
            retire = true;
            // Inside the switch, continue goes to the next entry of the loop, whereas break goes
            // on to the reading below.
            continue;
        case TypeEtatExecutable::Refuse:
            continue;
        case TypeEtatExecutable::Admis:
            break;
        }
        T entree;
        if (ALire(noeud, entree)) AEntrees.push_back(std::move(entree));
    }
    return retire;
}

} // namespace

// Scope guard for the list's mutex: the constructor waits for it and the destructor releases it,
// on exceptions too. If the constructor throws, C++ does not run the destructor, so Liberer is
// called only after WAIT_OBJECT_0.
class TPersistanceInfosServeursAdministres::TVerrou {
public:
    explicit TVerrou(TPersistanceInfosServeursAdministres& AListe) : liste_(AListe) {
        switch (liste_.FMutex->Attendre(TPersistanceParametresApplicatif::DelaiMaxVerrou)) {
        case plateforme::WAIT_OBJECT_0:
            return;
        case plateforme::WAIT_TIMEOUT:
            // The delay is in milliseconds and the message takes seconds: a delay of 5000 would be
            // shown as 5.
            throw EFichierParametresVerrouille(Format(
                RS_FichierParametresVerrouille_SD,
                {liste_.FNomFichier, TPersistanceParametresApplicatif::DelaiMaxVerrou / 1000}));
        default:
            ExceptionSysteme::LeverExceptionDerniereErreur(RS_ErreurInterne_DSS,
                                                           u"WaitForSingleObject");
        }
    }
    ~TVerrou() { liste_.FMutex->Liberer(); }
    // A copy would release the same mutex a second time.
    TVerrou(const TVerrou&) = delete;
    TVerrou& operator=(const TVerrou&) = delete;

private:
    TPersistanceInfosServeursAdministres& liste_;
};

TPersistanceInfosServeursAdministres::TPersistanceInfosServeursAdministres(
    IInformationApplication* AInformationApplication, IDossierSpecial* ADossierSpecial,
    const String& AIdComposant)
    : FInformationApplication(AInformationApplication) {
    // Checked first because the identifier goes into both a folder path and the mutex name.
    TPersistanceParametresApplicatif::VerifierNomSimple(AIdComposant, u"composant");
    // The file name is appended as it is, so the folder must come back with its trailing
    // separator.
    FNomFichier = ADossierSpecial->GetDossierComposant(
                      AIdComposant, kBaseDonneesCommunes, NDS_AppliVersionnee,
                      kOptionCreerDossier | kOptionDossierPays, String()) +
                  RS_NomListeServeursAdministrables;
    FMutex = TPersistanceParametresApplicatif::OuvrirMutexGlobal(
        NomMutex(AInformationApplication, AIdComposant));
}

TPersistanceInfosServeursAdministres::~TPersistanceInfosServeursAdministres() = default;

// Processes agree on the mutex only if they build the same name from product, component, major and
// minor version and country. Product P, component C, version 2.5 and code FR would give
// Global\PC25FR.
String
TPersistanceInfosServeursAdministres::NomMutex(IInformationApplication* AInformationApplication,
                                               const String& AIdComposant) {
    const TypeVersion version =
        Version::VersionMajeureMineure(AInformationApplication->GetVersion());
    const TypePaysDistribution pays = AInformationApplication->GetPaysDistribution();
    // A country beyond the table gives an empty code instead of an out-of-range read; the name
    // then ends with the minor version.
    const String code = pays < CodesPaysDistribution.size() ? CodesPaysDistribution[pays] : u"";
    return Format(u"Global\\%s%s%d%d%s",
                  {AInformationApplication->GetIdProduit(), AIdComposant,
                   version.GetNumeroOuZero(0), version.GetNumeroOuZero(1), code});
}

TypeInfosServeurs TPersistanceInfosServeursAdministres::GetInfosServeursAdministres() {
    // Declared first so that it is destroyed last: the mutex is still held while liste is let go.
    TVerrou verrou(*this);
    Ref<IPersistanceParametresApplicatif> liste(TPersistanceParametresApplicatif::CreateFichier(
        FInformationApplication.Get(), FNomFichier));
    TypeInfosServeurs infos;
    // A list that another account could have written names no program to start, and is
    // left as it is.
    if (!ListeDigneDeConfiance(FNomFichier)) return infos;
    // The entries are read and the vanished ones removed in one step under the file's own
    // mutex, so that a writer outside this list's mutex loses nothing.
    liste->MettreAJour([&](IPersistanceParametresApplicatif* AListe) {
        // Starts afresh on each run of the callback, so a repeated run would not list entries
        // twice.
        infos = TypeInfosServeurs();
        Ref<INoeudXml> racine = AListe->GetNodeRoot();
        bool retire =
            LireEntrees(racine, u"SERVEURS/SERVEUR", infos.InfosServeursSignales, &LireServeur);
        // The call stands left of the || on purpose: with retire first, removing a server would
        // short-circuit it and the executables would not be read.
        retire = LireEntrees(racine, u"EXECUTABLES/EXECUTABLE", infos.InfosExecutables,
                             &LireExecutable) ||
                 retire;
        // Refused entries alone do not count as a change.
        return retire;
    });
    return infos;
}

bool TPersistanceInfosServeursAdministres::SupprimerServeur(
    const String& AIdentifiantServiceWindows) {
    TVerrou verrou(*this);
    Ref<IPersistanceParametresApplicatif> liste(TPersistanceParametresApplicatif::CreateFichier(
        FInformationApplication.Get(), FNomFichier));
    // The callback stops at the first match and reports false when there is none. One removal is
    // enough for entries written by EnregistrerServeur, which keeps a single entry per service
    // identifier.
    return liste->MettreAJour([&](IPersistanceParametresApplicatif* AListe) {
        Ref<IListeNoeudsXml> serveurs =
            XMLUtils::SelectionnerNoeuds(AListe->GetNodeRoot(), u"SERVEURS/SERVEUR");
        for (int32_t i = 0; serveurs && i < serveurs->Nombre(); ++i) {
            Ref<INoeudXml> serveur = serveurs->Noeud(i);
            if (TXMLUtils::ValeurTexte(serveur, u"IDENTIFIANTSERVICEWINDOWS") !=
                AIdentifiantServiceWindows)
                continue;
            serveur->Parent()->SupprimerFils(serveur);
            return true;
        }
        return false;
    });
}

// Replaces instead of editing: entries with the same service identifier are removed, then a new
// one is appended. Registering a server twice leaves one entry, now last in the list. Empty
// identifiers match each other as well.
void TPersistanceInfosServeursAdministres::EnregistrerServeur(
    const TypeInfosServeurAdministre& AInfos) {
    TVerrou verrou(*this);
    Ref<IPersistanceParametresApplicatif> liste(TPersistanceParametresApplicatif::CreateFichier(
        FInformationApplication.Get(), FNomFichier));
    liste->MettreAJour([&](IPersistanceParametresApplicatif* AListe) {
        Ref<INoeudXml> racine = AListe->GetNodeRoot();
        Ref<INoeudXml> serveurs = XMLUtils::SelectionnerNoeud(racine, u"SERVEURS");
        // The parent element is missing until a first server is registered, and both the search
        // and the addition below need it.
        if (!serveurs) serveurs = TXMLUtils::AjouterNoeudFils(racine, u"SERVEURS");
        Ref<IListeNoeudsXml> anciens = XMLUtils::SelectionnerNoeuds(serveurs, u"SERVEUR");
        for (int32_t i = 0; anciens && i < anciens->Nombre(); ++i) {
            Ref<INoeudXml> ancien = anciens->Noeud(i);
            if (TXMLUtils::ValeurTexte(ancien, u"IDENTIFIANTSERVICEWINDOWS") ==
                AInfos.IdentifiantServiceWindows)
                serveurs->SupprimerFils(ancien);
        }
        // The element names written from here on must stay those LireServeur reads.
        Ref<INoeudXml> serveur = TXMLUtils::AjouterNoeudFils(serveurs, u"SERVEUR");
        TXMLUtils::AjouterNoeudTexte(serveur, u"CHEMINCOMPLETEXE", AInfos.CheminCompletExe);
        TXMLUtils::AjouterNoeudTexte(serveur, u"NOMTUBENOMME", AInfos.NomTubeNomme);
        TXMLUtils::AjouterNoeudTexte(serveur, u"NOM", AInfos.Nom);
        TXMLUtils::AjouterNoeudTexte(serveur, u"DESCRIPTIF", AInfos.Descriptif);
        TXMLUtils::AjouterNoeudTexte(serveur, u"IDENTIFIANTSERVICEWINDOWS",
                                     AInfos.IdentifiantServiceWindows);
        // Stored by name, so the file does not depend on the numeric order of the enumerators.
        TXMLUtils::AjouterNoeudTexte(
            serveur, u"PLATEFORME",
            plateforme::GetEnumName(TypeInfo<TypePlateforme>(), AInfos.Plateforme));
        TXMLUtils::AjouterNoeudTexte(
            serveur, u"PAYSDISTRIBUTION",
            plateforme::GetEnumName(TypeInfo<TypePaysDistribution>(), AInfos.PaysDistribution));
        TXMLUtils::AjouterNoeudTexte(serveur, u"GUID", AInfos.GUID);
        AInfos.Version.SerialiserDansXml(serveur);
        // Reports a change each time, since a new entry has been added even when it equals the old
        // one.
        return true;
    });
}
