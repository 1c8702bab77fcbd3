/*
 * Picks the program's interface language, finds its resource module and makes that module the
 * source of resources for the loaded modules. The TChangementDeLangue constructor does the
 * choosing: it reads the ".lng" file, retains one module path and sets the process's preferred
 * languages. ChargerModuleDeRessources then refreshes or version-checks the file through
 * TModuleDeRessources before attaching it. ConstruireDefinitionsLangues comes later, as it needs
 * the list of languages actually loaded. The free functions of the ChangementDeLangue namespace
 * share one lazily created instance, and the registry functions store the language that the
 * constructor reads at the next start.
 */
#include "application/ChangementDeLangue.h"

#include "application/Traduction.h"
#include "foundation/declarations/LigneDeCommande.h"
#include "foundation/services/AttenteBloquante.h"
#include "foundation/system/KtPath.h"
#include "foundation/values/Version.h"
#include "http/client/ClientHttp.h"
#include "http/client/Type_UrlDecomposee.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/Condensats.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/FichiersIni.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/rtl/ModulesRessources.h"
#include "platform/rtl/OrdreOctets.h"
#include "platform/system/InfosFichier.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/LanguesPreferees.h"
#include "platform/system/ObjetsNommes.h"
#include "platform/system/Registre.h"
#include "platform/system/SectionVersion.h"

#include <algorithm>
#include <memory>

KT_CHAINE_RESSOURCE(RS_ModuleRessourceIntrouvable, u"Module de ressource introuvable");
KT_CHAINE_RESSOURCE(RS_LangueInconnueIgnoree_S,
                    u"La langue « %s » demandée par -Locale est inconnue : la langue installée "
                    u"est prise à sa place.");
KT_CHAINE_RESSOURCE(RS_ModuleNonMisAJourSansHttps_S,
                    u"Le module de langue n'est pas mis à jour depuis « %s » : seule une adresse "
                    u"https est admise.");
const Char* const kTypeRessourceVersion = u"VERSION";

namespace {

const Char* const kCleLocales = u"Software\\Korva Tessaline\\Locales";
// Has one subkey per installed interface language; ConstruireDefinitionsLangues reads the LCID
// value of each.
const Char* const kCleLanguesInstallees = u"SYSTEM\\CurrentControlSet\\Control\\MUI\\UILanguages";
const Char* const kUserAgentMiseAJour = u"MiseAJourModuleDeRessources";

// Only the exact text "faux" disables the update; an absent parameter or another value leaves it
// on. The answer counts twice: the constructor then ignores the update address, and
// ChargerModuleDeRessources no longer refuses a module for its version.
bool MiseAJourDllDesactivee() {
    String valeur;
    return TLigneDeCommande::ValeurParam(u"MettreAJourDll", valeur) && valeur == u"faux";
}

// Cuts after the last separator of either kind: "dossier/module.dll" gives "module.dll", a name
// without separator comes back whole, and a path ending with a separator gives an empty string.
String NomFichierSeul(const String& AChemin) {
    const size_t barre = AChemin.find_last_of(u"/\\");
    return barre == String::npos ? AChemin : AChemin.substr(barre + 1);
}

// Replaces the last extension only: "a.b.exe" with ".lng" gives "a.b.lng". A name whose only dot
// comes first has no extension to replace, so ".profil" gives ".profil.lng".
String AvecExtension(const String& ANom, const String& AExtension) {
    const size_t point = ANom.rfind(u'.');
    return (point == String::npos || point == 0 ? ANom : ANom.substr(0, point)) + AExtension;
}

plateforme::HKEY Racine(bool AMachine) {
    return AMachine ? plateforme::HKEY_LOCAL_MACHINE : plateforme::HKEY_CURRENT_USER;
}

// The MD5 of the bytes as 32 upper-case hexadecimal digits.
String Md5Hexa(const std::vector<uint8_t>& AOctets) {
    const std::vector<uint8_t> md5 = plateforme::Condenser(plateforme::TypeAlgorithmeCondensat::Md5,
                                                           AOctets.data(), AOctets.size());
    return plateforme::OctetsEnHexa(md5.data(), md5.size(), true);
}

// Tells a digest from other content served with status 200, such as an HTML page, which must not
// be taken for the announced value.
bool EstCondensatMd5(const String& ATexte) {
    return ATexte.size() == 32 && std::all_of(ATexte.begin(), ATexte.end(), [](Char c) {
               return plateforme::ValeurChiffreHexa(c) >= 0;
           });
}

// The address for the journal: credentials are never written there.
String AdresseSansIdentifiants(TypeUrlDecomposee AUrl) {
    // The parameter is a copy, so the caller's URL keeps its credentials for the requests. When
    // the address cannot be put together again, the protocol and server name alone are returned.
    AUrl.Identifiant.clear();
    AUrl.MotDePasse.clear();
    String adresse;
    return AUrl.TryGetUrlComplete(adresse) ? adresse : AUrl.Protocole + u"://" + AUrl.NomServeur;
}

// One GET on the connection: the status and the body.
String Obtenir(TClientHttp& AClient, IAttente* AAttente, const TypeUrlDecomposee& AUrl,
               const String& AChemin, std::vector<uint8_t>& ACorps) {
    // ACorps is replaced whatever the status, by an error page for instance, so callers test the
    // returned status before they use the body.
    TRequeteHttp requete(&AClient, AAttente, u"GET", AChemin, AUrl.Https, false, u"HTTP/1.1");
    requete.Executer({}, AUrl.AuthentificationBasique(), true, 0);
    ACorps = requete.Reponse();
    return requete.StatutReponse();
}

// A module file that loads as data.
bool ModuleChargeable(const String& AChemin) {
    // A trial load, released at once: MettreAJour renames the file just after, and a handle left
    // open here could hold it.
    const plateforme::THandleModule h = plateforme::ChargerModuleDonnees(AChemin);
    if (h == 0) return false;
    plateforme::LibererModuleDonnees(h);
    return true;
}

TypeVersion VersionModule(const String& AChemin) {
    TypeVersion version;
    const plateforme::THandleModule h = plateforme::ChargerModuleDonnees(AChemin);
    if (h == 0) return version;
    std::string octets;
    if (plateforme::LireRessource(h, u"1", kTypeRessourceVersion, octets))
        TypeVersion::TryDepuisChaine(plateforme::DeUtf8(octets), version);
    plateforme::LibererModuleDonnees(h);
    version.EnleverZerosALaFin();
    return version;
}

// A function-local static is built on first use, which avoids any dependence on the initialisation
// order of other units.
std::unique_ptr<TChangementDeLangue>& InstanceUnique() {
    static std::unique_ptr<TChangementDeLangue> instance;
    return instance;
}

} // namespace

// --- preferred UI languages ---

TLangues GetLanguesPrefereesThread() {
    return plateforme::LanguesFusionnees();
}

// Keeps the thread's order, each language directly followed by its neutral form, and the first
// occurrence of a duplicate. Two languages of the same neutral form N, 0x040C and 0x080C, give
// 0x040C, N, 0x080C. Entries whose neutral form is 0 are left out.
TLangues GetLanguesInterfaceThread() {
    TLangues liste;
    for (uint16_t l : plateforme::LanguesThread())
        for (uint16_t m : {l, plateforme::LangueNeutre(l)})
            if (plateforme::LangueNeutre(m) != 0 &&
                std::find(liste.begin(), liste.end(), m) == liste.end())
                liste.push_back(m);
    return liste;
}

// Languages without a name and repeated names are dropped, so positions here do not match those of
// GetLanguesPrefereesThread.
std::vector<String> GetNomsLanguesPrefereesThread() {
    std::vector<String> noms;
    for (uint16_t l : GetLanguesPrefereesThread()) {
        String nom = plateforme::NomLangue(l);
        if (!nom.empty() && std::find(noms.begin(), noms.end(), nom) == noms.end())
            noms.push_back(std::move(nom));
    }
    return noms;
}

void DefinirLanguesPrefereesThread(const TLangues& ALangues) {
    plateforme::DefinirLanguesThread(ALangues);
}

void DefinirLanguesPrefereesProcessus(const TLangues& ALangues) {
    // The stand-in always keeps a process list: no forced lists are needed.
    plateforme::DefinirLanguesProcessus(ALangues);
}

// Reading stops at the first entry that is not four hexadecimal digits, the empty one that ends
// the list included, so an ANombre that is too large does no harm. "040C", NUL, "0409", NUL, NUL
// with ANombre 3 gives 0x040C and 0x0409: the third entry is empty and ends the loop.
TLangues LanguesDepuisMultiChaine(std::u16string_view AMultiChaine, size_t ANombre) {
    TLangues langues;
    size_t debut = 0;
    for (size_t i = 0; i < ANombre && debut < AMultiChaine.size(); ++i) {
        size_t fin = AMultiChaine.find(u'\0', debut);
        // A last entry without its NUL is still read, up to the end of the text.
        if (fin == std::u16string_view::npos) fin = AMultiChaine.size();
        const std::u16string_view entree = AMultiChaine.substr(debut, fin - debut);
        uint8_t octets[2] = {0, 0};
        if (entree.size() != 4 || !plateforme::HexaEnOctets(entree, octets, 2)) break;
        // The digits are written most significant first, hence the big-endian read: "040C" becomes
        // the bytes 04 and 0C, then 0x040C.
        langues.push_back(plateforme::LireBE16(octets));
        debut = fin + 1;
    }
    while (!langues.empty() && plateforme::LangueNeutre(langues.back()) == 0)
        langues.pop_back();
    return langues;
}

String MultiChaineDepuisLangues(const TLangues& ALangues) {
    String texte;
    for (uint16_t l : ALangues) {
        texte += IntToHex(l, 4);
        texte += u'\0';
    }
    // An empty list still needs two NULs, since no entry has supplied the first one.
    if (ALangues.empty()) texte += u'\0';
    texte += u'\0';
    return texte;
}

// Description and SeuleLangueDeCetteLangueNeutre stay at their defaults: they depend on the other
// languages offered, so ConstruireDefinitionsLangues fills them once the list is complete.
TypeDefinitionLangue TypeDefinitionLangue::Create(uint16_t AIdLangue, uint16_t AIdLangueDemarrage) {
    TypeDefinitionLangue d;
    d.IdLangue = AIdLangue;
    d.IdLangueNeutre = plateforme::LangueNeutre(AIdLangue);
    d.Actif = AIdLangue == AIdLangueDemarrage;
    return d;
}

// --- one resource module file ---

TModuleDeRessources::TModuleDeRessources(const String& ANomFichier, void* ATraceur)
    : FNomFichier(ANomFichier), FTraceur(ATraceur) {}

// Only a handle still held is freed; one given away by Handle(true) has left the field at 0 and
// belongs to its receiver.
TModuleDeRessources::~TModuleDeRessources() {
    if (FDernierHandle != 0) plateforme::LibererModuleDonnees(FDernierHandle);
}

// The module's name is appended to the folder address as it stands, hence the final "/" required
// of the caller. Returning false leaves the local file as it was.
bool TModuleDeRessources::MettreAJour(const String& ACheminMiseAJour) {
    const TypeUrlDecomposee url(ACheminMiseAJour + NomFichierSeul(FNomFichier));
    // Over anything but verified TLS a server on the way could replace the module, whose
    // texts and message boxes the console shows.
    if (!url.Https) {
        plateforme::NoterUneFois(
            plateforme::EVENTLOG_WARNING_TYPE,
            Format(RS_ModuleNonMisAJourSansHttps_S, {AdresseSansIdentifiants(url)}));
        return false;
    }

    TypeInfoCreationSessionClientsHttp info;
    info.UserAgent = kUserAgentMiseAJour;
    info.UtiliserVersionsTLSDuSysteme = true;
    // The client keeps working through this session, so the session is declared first and
    // destroyed last.
    TSessionClientsHttp session(info);
    TClientHttp client(&session, url.NomServeur, url.PortTcp);
    Ref<IAttente> attente(Creer<TAttenteBloquante>());
    const String chemin = url.ParamUrl + url.ExtraInfo;

    // Stays empty when there is no local file, when the ".md5" is not obtained or when its content
    // is not a digest; the comparison after the download then does not apply.
    String condensatAnnonce;
    std::vector<uint8_t> corps;
    if (plateforme::LireFichier(FNomFichier, corps)) {
        // The digest must be taken here: corps holds the local file now, but the next request
        // overwrites it with the ".md5" content, and the download reuses it again.
        const String local = Md5Hexa(corps);
        // The suffix goes before ExtraInfo so that it extends the path rather than what follows
        // it.
        if (Obtenir(client, attente.Get(), url, url.ParamUrl + u".md5" + url.ExtraInfo, corps) ==
            u"200") {
            const String annonce = TEncoding::ANSI()->GetString(corps);
            if (annonce.size() == local.size() && plateforme::EgalSansCasseAscii(annonce, local))
                return true;
            const String sansBlancs(Trim(annonce));
            if (EstCondensatMd5(sansBlancs)) condensatAnnonce = sansBlancs;
        }
    }
    if (Obtenir(client, attente.Get(), url, chemin, corps) != u"200") return false;
    // A body that is not the announced one (cut, or changed in between) replaces nothing.
    if (!condensatAnnonce.empty() &&
        !plateforme::EgalSansCasseAscii(Md5Hexa(corps), condensatAnnonce))
        return false;
    // Being in the same folder, the temporary file is on the same volume, so a rename is enough to
    // put it in place.
    const String provisoire = KtPath::CombinerChemin(
        KtPath::DossierDe(FNomFichier), u"." + NomFichierSeul(FNomFichier) + u".telechargement");
    try {
        plateforme::EcrireFichierAtomique(provisoire, corps.data(), corps.size());
    } catch (const Exception&) {
        plateforme::SupprimerEntree(provisoire);
        return false;
    }
    // The order matters: the load test runs on the temporary file, and the rename happens only if
    // it passes. Whichever of the two fails, the temporary file is removed and the module in place
    // remains.
    if (!ModuleChargeable(provisoire) || !plateforme::RenommerEntree(provisoire, FNomFichier)) {
        plateforme::SupprimerEntree(provisoire);
        return false;
    }
    return true;
}

// Without ownership the handle stays in FDernierHandle and later calls return the same one. With
// ownership the field is cleared, so the next call loads the file again. A failed load leaves 0 in
// the field, and the next call tries once more.
plateforme::THandleModule TModuleDeRessources::Handle(bool AAppelantProprietaire) {
    if (FDernierHandle == 0) FDernierHandle = plateforme::ChargerModuleDonnees(FNomFichier);
    const plateforme::THandleModule h = FDernierHandle;
    if (AAppelantProprietaire) FDernierHandle = 0;
    return h;
}

// Each module receives a load of its own, because each one's resource instance is freed separately
// when it is replaced. With three modules there are three loads, the first being the handle
// already held, if there is one.
void TModuleDeRessources::AttacherATousLesModules() {
    for (const plateforme::TModuleCharge& m : plateforme::ModulesCharges()) {
        // A resource instance equal to the module's own instance is the module itself and must not
        // be freed; a different one is a separate load, from an earlier attachment for instance.
        if (m.InstanceRessources != 0 && m.InstanceRessources != m.Instance)
            plateforme::LibererModuleDonnees(m.InstanceRessources);
        plateforme::DefinirInstanceRessources(m.Instance, Handle(true));
    }
}

// --- the process's language change ---

TChangementDeLangue::TChangementDeLangue()
    : TChangementDeLangue(KtPath::CheminComplet(KtPath::CombinerChemin(
          KtPath::DossierBinaire(true),
          AvecExtension(NomFichierSeul(plateforme::CheminExecutable()), u".lng")))) {}

// The steps depend on each other: the update address decides how a section is chosen, the section
// gives the languages and the default, and those settle the start-up language. An unreadable file
// leaves the ini empty, so no section is found and the constructor raises.
TChangementDeLangue::TChangementDeLangue(const String& AFichierLng) {
    const String lng = KtPath::CheminComplet(AFichierLng);
    const String dossier = KtPath::DossierDe(lng);
    std::vector<uint8_t> octets;
    plateforme::TFichierIni ini;
    if (plateforme::LireFichier(lng, octets)) {
        // The UTF-8 byte order mark is skipped; left in, it would stand before the first section
        // header and hinder its recognition.
        size_t preambule = 0;
        if (octets.size() >= 3 && octets[0] == 0xEF && octets[1] == 0xBB && octets[2] == 0xBF)
            preambule = 3;
        ini = plateforme::AnalyserIni(
            TEncoding::UTF8()->GetString(octets.data() + preambule, octets.size() - preambule));
    }
    if (!MiseAJourDllDesactivee())
        FCheminMiseAJour = ini.Lire(u"Configuration", u"CheminMiseAJour");

    // Points into ini.Sections, so ini must stay alive and unchanged until the last read through
    // it.
    const plateforme::TSectionIni* choisie = nullptr;
    for (const plateforme::TSectionIni& s : ini.Sections) {
        if (!s.Nom.starts_with(u"Module_")) continue;
        const String fichier = s.Lire(u"Fichier");
        if (fichier.empty()) continue;
        const String chemin = KtPath::CheminComplet(KtPath::CombinerChemin(dossier, fichier));
        plateforme::TInfosFichier infos;
        // With an update address the first section naming a file is taken even if that file is
        // missing, since the refresh can bring it. Without one, sections are passed over until a
        // file exists.
        if (!FCheminMiseAJour.empty() ||
            (plateforme::LireInfosFichier(chemin, infos) && infos.EstFichier)) {
            FNomFichierDll = chemin;
            choisie = &s;
            break;
        }
    }
    if (!choisie) throw Exception(RS_ModuleRessourceIntrouvable);

    // A comma-separated list of decimal identifiers: "1036, 1033" gives 1036 and 1033, blanks
    // being trimmed. An empty setting leaves FLanguesLng empty, which the command-line check below
    // takes as no restriction.
    const String langues = choisie->Lire(u"Langues");
    size_t debut = 0;
    while (!langues.empty() && debut <= langues.size()) {
        size_t fin = langues.find(u',', debut);
        if (fin == String::npos) fin = langues.size();
        FLanguesLng.push_back(
            static_cast<uint16_t>(StrToInt(Trim(langues.substr(debut, fin - debut)))));
        debut = fin + 1;
    }

    String locale;
    uint16_t registre = 0;
    const String programme = plateforme::CheminExecutable();
    const String parDefaut = choisie->Lire(u"LangueParDefaut");
    // An unknown or empty language on the command line leaves the installed one, said in
    // the journal: a typing error is no broken installation.
    bool parLigne = false;
    if (TLigneDeCommande::ValeurParam(u"Locale", locale)) {
        int32_t valeur = 0;
        // The value must fit a 16-bit identifier before the cast, otherwise 66572 would turn into
        // 1036.
        parLigne =
            TryStrToInt(Trim(locale), valeur) && valeur > 0 && valeur <= 0xFFFF &&
            (FLanguesLng.empty() || std::find(FLanguesLng.begin(), FLanguesLng.end(),
                                              static_cast<uint16_t>(valeur)) != FLanguesLng.end());
        if (parLigne)
            FLangueDemarrage = static_cast<uint16_t>(valeur);
        else
            plateforme::NoterEvenement(plateforme::EVENTLOG_WARNING_TYPE,
                                       Format(RS_LangueInconnueIgnoree_S, {locale}));
    }
    // The order of precedence is command line, current user's registry, machine's registry, then
    // the section's default. When none gives a language, FLangueDemarrage stays 0.
    if (!parLigne) {
        if (ChangementDeLangue::LireLangueRegistre(false, programme, registre) ||
            ChangementDeLangue::LireLangueRegistre(true, programme, registre))
            FLangueDemarrage = registre;
        else if (!parDefaut.empty())
            FLangueDemarrage = static_cast<uint16_t>(StrToInt(parDefaut));
    }

    // With 0 the process's list is left alone. Otherwise the neutral form follows as a fallback,
    // unless the language is itself neutral and would appear twice.
    if (FLangueDemarrage != 0) {
        const uint16_t neutre = plateforme::LangueNeutre(FLangueDemarrage);
        DefinirLanguesPrefereesProcessus(neutre == FLangueDemarrage
                                             ? TLangues{FLangueDemarrage}
                                             : TLangues{FLangueDemarrage, neutre});
    }
}

// False means that no module was attached: the existing resource instances are untouched.
bool TChangementDeLangue::ChargerModuleDeRessources(void* ATraceur) {
    TModuleDeRessources module(FNomFichierDll, ATraceur);
    if (!FCheminMiseAJour.empty()) {
        try {
            module.MettreAJour(FCheminMiseAJour);
        } catch (const Exception&) {
            // A failed refresh leaves the local file in use.
        }
    } else {
        TypeVersion v = VersionModule(FNomFichierDll);
        if (v != TypeVersion::Create({1})) {
            const TypeVersion programme = TypeVersion::Create(
                Version::VersionDuFichier(plateforme::CheminExecutable()), 3, true);
            if (TypeVersion::Create(v, 3, true) != programme && !MiseAJourDllDesactivee())
                return false;
        }
    }
    // The handle stays held after this test, so the attachment gives this very load to the first
    // module instead of loading again.
    if (module.Handle(false) == 0) return false;
    module.AttacherATousLesModules();
    return true;
}

// Gathers candidates from the ".lng" list, the start-up language and the installed languages, in
// that order. AjouterLangueSiChargee drops duplicates and languages whose resources are not
// loaded. The previous definitions are replaced only at the end, when the new ones are complete.
void TChangementDeLangue::ConstruireDefinitionsLangues(const TLangues& ALanguesChargees) {
    TLangues liste;
    for (uint16_t l : FLanguesLng)
        ChangementDeLangue::AjouterLangueSiChargee(liste, l, ALanguesChargees);
    if (FLangueDemarrage != 0)
        ChangementDeLangue::AjouterLangueSiChargee(liste, FLangueDemarrage, ALanguesChargees);
    plateforme::HKEY cle = nullptr;
    if (plateforme::RegOpenKeyExW(plateforme::HKEY_LOCAL_MACHINE, kCleLanguesInstallees, 0,
                                  plateforme::KEY_READ, &cle) == plateforme::ERROR_SUCCESS) {
        String nom;
        for (uint32_t i = 0; plateforme::RegEnumKeyExW(cle, i, nom) == plateforme::ERROR_SUCCESS;
             ++i) {
            plateforme::HKEY sousCle = nullptr;
            if (plateforme::RegOpenKeyExW(cle, nom, 0, plateforme::KEY_READ, &sousCle) !=
                plateforme::ERROR_SUCCESS)
                break;
            uint32_t lcid = 0;
            const bool lu =
                plateforme::LireEntierRegistre(sousCle, u"LCID", lcid) == plateforme::ERROR_SUCCESS;
            plateforme::RegCloseKey(sousCle);
            // The low 16 bits of an LCID are the language identifier, the bits above carry the
            // sort order: 0x00010407 gives 0x0407. A subkey without a readable value is passed
            // over.
            if (lu)
                ChangementDeLangue::AjouterLangueSiChargee(
                    liste, static_cast<uint16_t>(lcid & 0xFFFF), ALanguesChargees);
        }
        plateforme::RegCloseKey(cle);
    }

    TypeDefinitionsLangues definitions;
    for (uint16_t l : liste)
        definitions.push_back(TypeDefinitionLangue::Create(l, FLangueDemarrage));
    for (TypeDefinitionLangue& d : definitions) {
        // The count includes the entry itself, so 1 means that no other language shares its
        // neutral form. The country is then left out of the name; with both 0x040C and 0x080C
        // offered, each shows its country so that the user can tell them apart.
        const bool seule =
            std::count_if(definitions.begin(), definitions.end(), [&](const auto& autre) {
                return autre.IdLangueNeutre == d.IdLangueNeutre;
            }) == 1;
        d.SeuleLangueDeCetteLangueNeutre = seule;
        d.Description = ChangementDeLangue::NomLocale(d.IdLangue, !seule);
    }
    // Sorting comes after the loop because it compares the descriptions filled there, by the
    // locale's rules rather than by character code.
    std::sort(definitions.begin(), definitions.end(), [](const auto& a, const auto& b) {
        return plateforme::ComparerChainesLocale(a.Description, b.Description) < 0;
    });
    FDefinitionsLangues = std::move(definitions);
}

// --- the module's operations ---

namespace ChangementDeLangue {

// If the constructor raises, nothing is stored: the exception reaches the caller, and the next
// call tries again.
TChangementDeLangue* Instance() {
    std::unique_ptr<TChangementDeLangue>& instance = InstanceUnique();
    if (!instance) instance = std::make_unique<TChangementDeLangue>();
    return instance.get();
}

bool ChargerModuleDeRessources() {
    return Instance()->ChargerModuleDeRessources();
}

void ConstruireDefinitionsLangues(const TLangues& ALanguesChargees) {
    Instance()->ConstruireDefinitionsLangues(ALanguesChargees);
}

// Returns a copy, which stays valid after Liberer.
TypeDefinitionsLangues DefinitionsLangues() {
    return Instance()->DefinitionsLangues();
}

// Pointers obtained from Instance become invalid. A later call to Instance builds a new object and
// reads the ".lng" file and the registry again.
void Liberer() {
    InstanceUnique().reset();
}

// Creates the key when it is missing. A refusal, as for a machine-wide write without the rights,
// is not reported to the caller.
void EcrireLangueRegistre(bool AMachine, const String& AProgramme, uint16_t ALangue) {
    plateforme::HKEY cle = nullptr;
    if (plateforme::RegCreateKeyExW(Racine(AMachine), kCleLocales, 0, plateforme::KEY_WRITE,
                                    &cle) != plateforme::ERROR_SUCCESS)
        return;
    plateforme::EcrireEntierRegistre(cle, AProgramme, ALangue);
    plateforme::RegCloseKey(cle);
}

// ALangue is written only on success, so the caller's value survives a missing key or value. Only
// the low 16 bits of the stored number are kept.
bool LireLangueRegistre(bool AMachine, const String& AProgramme, uint16_t& ALangue) {
    plateforme::HKEY cle = nullptr;
    if (plateforme::RegOpenKeyExW(Racine(AMachine), kCleLocales, 0, plateforme::KEY_READ, &cle) !=
        plateforme::ERROR_SUCCESS)
        return false;
    uint32_t valeur = 0;
    const bool lu =
        plateforme::LireEntierRegistre(cle, AProgramme, valeur) == plateforme::ERROR_SUCCESS;
    plateforme::RegCloseKey(cle);
    if (lu) ALangue = static_cast<uint16_t>(valeur & 0xFFFF);
    return lu;
}

namespace {

// Deletes the key when it has no value left.
void SupprimerCleSiVide(bool AMachine, plateforme::HKEY ACle) {
    // Takes over ACle: the handle is closed here, before the deletion, and callers must not use or
    // close it afterwards. Failing to enumerate a value at index 0 is what counts as empty.
    String nom;
    const bool vide = plateforme::RegEnumValueW(ACle, 0, nom) != plateforme::ERROR_SUCCESS;
    plateforme::RegCloseKey(ACle);
    if (vide) plateforme::RegDeleteKeyW(Racine(AMachine), kCleLocales);
}

} // namespace

void EffacerLangueRegistre(bool AMachine, const String& AProgramme) {
    plateforme::HKEY cle = nullptr;
    if (plateforme::RegOpenKeyExW(Racine(AMachine), kCleLocales, 0, plateforme::KEY_ALL_ACCESS,
                                  &cle) != plateforme::ERROR_SUCCESS)
        return;
    // The result is not needed: even if the program had no value, the key may be empty and is then
    // removed.
    plateforme::RegDeleteValueW(cle, AProgramme);
    SupprimerCleSiVide(AMachine, cle);
}

void PurgerLanguesRegistre(bool AMachine) {
    plateforme::HKEY cle = nullptr;
    if (plateforme::RegOpenKeyExW(Racine(AMachine), kCleLocales, 0, plateforme::KEY_ALL_ACCESS,
                                  &cle) != plateforme::ERROR_SUCCESS)
        return;
    // Names are collected first and deleted afterwards, because a deletion during the enumeration
    // shifts the indexes: with value 0 removed, the former value 1 becomes 0 and index 1 would
    // skip it.
    std::vector<String> aSupprimer;
    String nom;
    for (uint32_t i = 0; plateforme::RegEnumValueW(cle, i, nom) == plateforme::ERROR_SUCCESS; ++i) {
        // A value's name is a program's full path, so it can be looked up as a file directly; a
        // folder of that name does not keep the entry.
        plateforme::TInfosFichier infos;
        if (!plateforme::LireInfosFichier(nom, infos) || !infos.EstFichier)
            aSupprimer.push_back(nom);
    }
    for (const String& n : aSupprimer)
        plateforme::RegDeleteValueW(cle, n);
    SupprimerCleSiVide(AMachine, cle);
}

// The language itself is added even when only its neutral form is loaded. The reverse does not
// hold: a loaded 0x040C does not let its neutral form in.
void AjouterLangueSiChargee(TLangues& AListe, uint16_t ALangue, const TLangues& AChargees) {
    if (std::find(AListe.begin(), AListe.end(), ALangue) != AListe.end()) return;
    const auto chargee = [&](uint16_t l) {
        return std::find(AChargees.begin(), AChargees.end(), l) != AChargees.end();
    };
    if (chargee(ALangue) || chargee(plateforme::LangueNeutre(ALangue))) AListe.push_back(ALangue);
}

String NomLocale(uint16_t ALangue, bool APays) {
    String nom = plateforme::NomNatifLangue(ALangue, APays);
    // The test protects the access to the first character; an empty name is returned as it is.
    // "français" becomes "Français".
    if (!nom.empty()) nom = String(1, plateforme::MajusculeCaractere(nom[0])) + nom.substr(1);
    return nom;
}

// The links only refer to the functions: nothing here creates the instance, which appears when a
// link that needs it is first called.
void InstallerLiens() {
    TLiensLangues liens;
    liens.LanguesPrefereesThread = [] { return GetLanguesPrefereesThread(); };
    liens.ConstruireDefinitionsLangues = [](const TLangues& ALangues) {
        ConstruireDefinitionsLangues(ALangues);
    };
    liens.ChargerModuleDeRessources = [] { return ChargerModuleDeRessources(); };
    liens.Liberer = [] { Liberer(); };
    DefinirLiensLangues(liens);
}

} // namespace ChangementDeLangue
