#include "platform/system/GestionnaireServices.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/ObjetsNommes.h"
#include "platform/system/PortCompletion.h"
#include "platform/system/Processus.h"
#include "platform/system/ProcessusMachine.h"
#include "platform/system/SecretsMachine.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace plateforme {

namespace {

constexpr const Char* kSorteServices = u"services";
constexpr const Char* kPrefixeParDefaut = u"/opt/vellary";
constexpr uint32_t kDroitsDefinition = 0640;
constexpr uint32_t kDroitsEtat = 0640;
constexpr uint32_t kDelaiApresArretForce = 5000;

bool NomValide(const String& ANom) {
    if (ANom.empty() || ANom.size() > 240 || ANom[0] == u'.') return false;
    for (const Char c : ANom) {
        const bool lettre = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool chiffre = c >= u'0' && c <= u'9';
        if (!lettre && !chiffre && c != u'_' && c != u'-' && c != u'.') return false;
    }
    return true;
}

bool SansControle(const String& ATexte) {
    for (const Char c : ATexte)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

// The store's file of a service with that extension; "" for a name outside the rule.
std::string Fichier(const String& ANom, const char* AExtension) {
    if (!NomValide(ANom)) return {};
    std::string nom = EnUtf8(ANom);
    for (char& c : nom)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return EnUtf8(DossierObjetsNommes(TPorteeObjet::Machine, kSorteServices)) + "/" + nom +
           AExtension;
}

// A lock of one service between processes for the time of an operation (flock, released
// by a dead holder).
class TVerrouService {
public:
    explicit TVerrouService(const String& ANom) {
        const std::string chemin = Fichier(ANom, ".verrou");
        if (chemin.empty()) return;
        FDescripteur = ::open(chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0660);
        if (FDescripteur < 0) return;
        while (::flock(FDescripteur, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~TVerrouService() {
        if (FDescripteur >= 0) ::close(FDescripteur);
    }
    TVerrouService(const TVerrouService&) = delete;
    TVerrouService& operator=(const TVerrouService&) = delete;

private:
    int FDescripteur = -1;
};

// The store's folder, made when missing and checked; false with the last error.
bool PreparerStore(bool ACreer) {
    return PreparerDossierObjetsNommes(TPorteeObjet::Machine, kSorteServices, ACreer);
}

std::string Ligne(const char* ACle, const String& AValeur) {
    return std::string(ACle) + "=" + EnUtf8(AValeur) + "\n";
}

std::string Canonique(const std::string& AChemin) {
    char* resolu = ::realpath(AChemin.c_str(), nullptr);
    if (resolu == nullptr) return {};
    std::string r(resolu);
    std::free(resolu);
    return r;
}

// Why the entry may be changed by another account than root; "" when it may not.
String RaisonEntree(const std::string& AChemin, bool ADossier) {
    struct stat infos {};
    const String nom = DeUtf8(AChemin);
    const String sorte = ADossier ? u"Le dossier « " : u"Le fichier « ";
    if (::lstat(AChemin.c_str(), &infos) != 0) return sorte + nom + u" » est introuvable.";
    if (ADossier ? !S_ISDIR(infos.st_mode) : !S_ISREG(infos.st_mode))
        return sorte + nom + (ADossier ? u" » n'est pas un dossier." : u" » n'est pas un fichier.");
    if (infos.st_uid != 0) return sorte + nom + u" » n'appartient pas à root.";
    if ((infos.st_mode & 022) != 0)
        return sorte + nom + u" » est modifiable par d'autres comptes que root.";
    if (!ADossier && (infos.st_mode & 0100) == 0) return sorte + nom + u" » n'est pas exécutable.";
    return String();
}

// Why a file of the shared store may not be trusted by this process: another account than
// root or this one wrote it, or others may change it; "" when it may be.
String RaisonFichierStore(const std::string& AChemin) {
    struct stat infos {};
    const String nom = DeUtf8(AChemin);
    if (::lstat(AChemin.c_str(), &infos) != 0 || !S_ISREG(infos.st_mode))
        return u"Le fichier « " + nom + u" » n'est pas un fichier.";
    if (infos.st_uid != 0 && infos.st_uid != ::geteuid())
        return u"Le fichier « " + nom + u" » a été écrit par un autre compte (uid " +
               IntToStr(static_cast<int64_t>(infos.st_uid)) + u").";
    if ((infos.st_mode & 022) != 0)
        return u"Le fichier « " + nom + u" » est modifiable par d'autres comptes.";
    return String();
}

struct TEtatProcessusService {
    uint32_t Pid = 0;
    uint64_t Debut = 0;
};

bool LireEtat(const String& ANom, TEtatProcessusService& AEtat) {
    const std::string chemin = Fichier(ANom, ".etat");
    // A state another account wrote names nothing of ours.
    if (chemin.empty() || !RaisonFichierStore(chemin).empty()) return false;
    std::ifstream flux(chemin);
    uint64_t pid = 0;
    uint64_t debut = 0;
    if (!(flux >> pid >> debut) || pid == 0 || pid > INT32_MAX) return false;
    AEtat.Pid = static_cast<uint32_t>(pid);
    AEtat.Debut = debut;
    return true;
}

// The recorded process when it is still that one, alive and running the service's
// executable. The state file lies in a folder the suite's group shares: a process it names
// that runs another program is not the service, and no stop goes to it. The program of a
// process of another account may be unreadable: the state then rests on the start time,
// and a stop (AExigerExecutable) is refused.
bool ProcessusVivant(const TDefinitionService& ADefinition, TEtatProcessusService& AEtat,
                     bool AExigerExecutable) {
    if (!LireEtat(ADefinition.Nom, AEtat)) return false;
    uint64_t debut = 0;
    if (!DebutProcessus(AEtat.Pid, debut) || debut != AEtat.Debut) return false;
    String programme;
    if (!CheminExecutableProcessus(AEtat.Pid, programme)) return !AExigerExecutable;
    return programme == ADefinition.CheminExecutable;
}

uint32_t Ecrire(const std::string& AChemin, const std::string& AContenu, uint32_t ADroits) {
    try {
        EcrireFichierAtomique(DeUtf8(AChemin), reinterpret_cast<const uint8_t*>(AContenu.data()),
                              AContenu.size(), ADroits);
    } catch (const EFichierXml& e) {
        DefinirErreurDetaillee(e.ErrorCode != 0 ? e.ErrorCode : ERROR_ACCESS_DENIED, e.Message);
        return GetLastError();
    }
    return ERROR_SUCCESS;
}

uint32_t Refus(uint32_t ACode, const String& ATexte) {
    DefinirErreurDetaillee(ACode, ATexte);
    return ACode;
}

} // namespace

String PrefixeInstallation() {
    std::string texte;
    String raison;
    // Readable by the suite's group, but only root's or this account's choice.
    if (LireReglageMachineDeConfiance(u"PrefixeInstallation", texte, TLecteursSecret::GroupeSuite,
                                      raison)) {
        while (texte.size() > 1 && texte.back() == '/')
            texte.pop_back();
        if (!texte.empty() && texte[0] == '/') return DeUtf8(texte);
        raison = u"Le réglage « " + FichierSecretMachine(u"PrefixeInstallation") +
                 u" » est ignoré : ce n'est pas un chemin absolu.";
    }
    if (!raison.empty())
        NoterUneFois(EVENTLOG_WARNING_TYPE, raison + u" Le préfixe d'installation « " +
                                                kPrefixeParDefaut + u" » est utilisé.");
    return kPrefixeParDefaut;
}

bool ExecutableDeServiceAdmis(const String& AChemin, String& ARaison) {
    ARaison.clear();
    const std::string chemin = EnUtf8(AChemin);
    const std::string prefixe = Canonique(EnUtf8(PrefixeInstallation()));
    if (chemin.empty() || chemin[0] != '/' || Canonique(chemin) != chemin) {
        ARaison = u"Le chemin « " + AChemin +
                  u" » n'est pas le chemin complet et direct d'un fichier existant (sans lien "
                  u"symbolique, « . » ni « .. »).";
        return false;
    }
    const bool dessous =
        !prefixe.empty() && (prefixe == "/" || (chemin.size() > prefixe.size() + 1 &&
                                                chemin.compare(0, prefixe.size(), prefixe) == 0 &&
                                                chemin[prefixe.size()] == '/'));
    if (!dessous) {
        ARaison = u"Le fichier « " + AChemin + u" » n'est pas sous le préfixe d'installation « " +
                  PrefixeInstallation() + u" ».";
        return false;
    }
    ARaison = RaisonEntree(chemin, false);
    for (size_t fin = chemin.rfind('/'); ARaison.empty() && fin != std::string::npos;
         fin = fin == 0 ? std::string::npos : chemin.rfind('/', fin - 1))
        ARaison = RaisonEntree(fin == 0 ? std::string("/") : chemin.substr(0, fin), true);
    return ARaison.empty();
}

uint32_t InstallerService(const TDefinitionService& ADefinition) {
    if (!NomValide(ADefinition.Nom))
        return Refus(ERROR_INVALID_NAME,
                     u"Le nom de service « " + ADefinition.Nom + u" » n'est pas valide.");
    std::vector<const String*> textes = {&ADefinition.Libelle, &ADefinition.Description,
                                         &ADefinition.CheminExecutable, &ADefinition.Compte};
    for (const String& a : ADefinition.Arguments)
        textes.push_back(&a);
    for (const String& d : ADefinition.Dependances)
        textes.push_back(&d);
    for (const String* t : textes)
        if (!SansControle(*t)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return ERROR_INVALID_PARAMETER;
        }
    if (ADefinition.CheminExecutable.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return ERROR_INVALID_PARAMETER;
    }
    String raison;
    if (!ExecutableDeServiceAdmis(ADefinition.CheminExecutable, raison))
        return Refus(ERROR_ACCESS_DENIED, raison);
    if (!PreparerStore(true)) return GetLastError();
    TVerrouService verrou(ADefinition.Nom);
    const std::string chemin = Fichier(ADefinition.Nom, ".service");
    if (::access(chemin.c_str(), F_OK) == 0)
        return Refus(ERROR_SERVICE_EXISTS, SysErrorMessage(ERROR_SERVICE_EXISTS));
    std::string contenu = Ligne("Nom", ADefinition.Nom) + Ligne("Libelle", ADefinition.Libelle) +
                          Ligne("Description", ADefinition.Description) +
                          Ligne("Executable", ADefinition.CheminExecutable) +
                          Ligne("Compte", ADefinition.Compte);
    for (const String& a : ADefinition.Arguments)
        contenu += Ligne("Argument", a);
    for (const String& d : ADefinition.Dependances)
        contenu += Ligne("Dependance", d);
    return Ecrire(chemin, contenu, kDroitsDefinition);
}

bool LireService(const String& ANom, TDefinitionService& ADefinition) {
    const std::string chemin = Fichier(ANom, ".service");
    if (chemin.empty()) return false;
    std::ifstream flux(chemin, std::ios::binary);
    if (!flux) return false;
    TDefinitionService lu;
    std::string ligne;
    while (std::getline(flux, ligne)) {
        const size_t egal = ligne.find('=');
        if (egal == std::string::npos) continue;
        const std::string cle = ligne.substr(0, egal);
        const String valeur = DeUtf8(ligne.substr(egal + 1));
        if (cle == "Nom")
            lu.Nom = valeur;
        else if (cle == "Libelle")
            lu.Libelle = valeur;
        else if (cle == "Description")
            lu.Description = valeur;
        else if (cle == "Executable")
            lu.CheminExecutable = valeur;
        else if (cle == "Compte")
            lu.Compte = valeur;
        else if (cle == "Argument")
            lu.Arguments.push_back(valeur);
        else if (cle == "Dependance")
            lu.Dependances.push_back(valeur);
    }
    if (lu.Nom.empty()) return false;
    ADefinition = std::move(lu);
    return true;
}

uint32_t EtatService(const String& ANom) {
    TDefinitionService definition;
    if (!LireService(ANom, definition)) return 0;
    TEtatProcessusService etat;
    return ProcessusVivant(definition, etat, false) ? SERVICE_RUNNING : SERVICE_STOPPED;
}

uint32_t ProcessusService(const String& ANom) {
    TDefinitionService definition;
    TEtatProcessusService etat;
    return LireService(ANom, definition) && ProcessusVivant(definition, etat, false) ? etat.Pid : 0;
}

uint32_t DemarrerService(const String& ANom) {
    TDefinitionService definition;
    if (!LireService(ANom, definition))
        return Refus(ERROR_SERVICE_DOES_NOT_EXIST, SysErrorMessage(ERROR_SERVICE_DOES_NOT_EXIST));
    if (!PreparerStore(false)) return GetLastError();
    TVerrouService verrou(ANom);
    TEtatProcessusService etat;
    if (ProcessusVivant(definition, etat, false))
        return Refus(ERROR_SERVICE_ALREADY_RUNNING, SysErrorMessage(ERROR_SERVICE_ALREADY_RUNNING));
    // The store is shared with the suite's group: what starts must be what root or this
    // account installed, and its executable is checked again now.
    String raison = RaisonFichierStore(Fichier(ANom, ".service"));
    if (!raison.empty()) return Refus(ERROR_ACCESS_DENIED, raison);
    if (!ExecutableDeServiceAdmis(definition.CheminExecutable, raison))
        return Refus(ERROR_ACCESS_DENIED, raison);
    const String& exe = definition.CheminExecutable;
    const HANDLE processus =
        LancerProcessus(exe, definition.Arguments, exe.substr(0, exe.rfind(u'/') + 1), true);
    if (processus == INVALID_HANDLE_VALUE) return GetLastError();
    etat.Pid = GetProcessId(processus);
    const bool debutLu = DebutProcessus(etat.Pid, etat.Debut);
    uint32_t code = ERROR_SUCCESS;
    if (!debutLu) {
        // Ended already: it did not start.
        uint32_t sortie = 0;
        CodeSortieProcessus(processus, sortie);
        code = Refus(ERROR_SERVICE_NOT_ACTIVE, u"Le service « " + ANom +
                                                   u" » s'est arrêté dès son démarrage (code " +
                                                   IntToStr(static_cast<int64_t>(sortie)) + u").");
    } else {
        code =
            Ecrire(Fichier(ANom, ".etat"),
                   std::to_string(etat.Pid) + " " + std::to_string(etat.Debut) + "\n", kDroitsEtat);
        if (code != ERROR_SUCCESS) TerminerProcessus(processus, 1);
    }
    CloseHandle(processus);
    if (code == ERROR_SUCCESS) SetLastError(ERROR_SUCCESS);
    return code;
}

uint32_t ArreterService(const String& ANom, uint32_t ADelai) {
    TDefinitionService definition;
    if (!LireService(ANom, definition))
        return Refus(ERROR_SERVICE_DOES_NOT_EXIST, SysErrorMessage(ERROR_SERVICE_DOES_NOT_EXIST));
    TVerrouService verrou(ANom);
    TEtatProcessusService etat;
    TProcessusOuvert processus;
    // Held open before its start time is compared: the number cannot go to another meanwhile.
    if (!LireEtat(ANom, etat) || !processus.Ouvrir(etat.Pid) ||
        !ProcessusVivant(definition, etat, true))
        return Refus(ERROR_SERVICE_NOT_ACTIVE, SysErrorMessage(ERROR_SERVICE_NOT_ACTIVE));
    if (!processus.DemanderFin()) return GetLastError();
    if (!processus.AttendreFin(ADelai)) {
        if (!processus.Terminer()) return GetLastError();
        if (!processus.AttendreFin(kDelaiApresArretForce)) {
            SetLastError(ERROR_TIMEOUT);
            return ERROR_TIMEOUT;
        }
    }
    ::unlink(Fichier(ANom, ".etat").c_str());
    SetLastError(ERROR_SUCCESS);
    return ERROR_SUCCESS;
}

uint32_t SupprimerService(const String& ANom) {
    TDefinitionService definition;
    if (!LireService(ANom, definition))
        return Refus(ERROR_SERVICE_DOES_NOT_EXIST, SysErrorMessage(ERROR_SERVICE_DOES_NOT_EXIST));
    if (EtatService(ANom) == SERVICE_RUNNING) {
        const uint32_t code = ArreterService(ANom, kDelaiApresArretForce);
        if (code != ERROR_SUCCESS && code != ERROR_SERVICE_NOT_ACTIVE) return code;
    }
    TVerrouService verrou(ANom);
    if (::unlink(Fichier(ANom, ".service").c_str()) != 0) return MemoriserErrno();
    ::unlink(Fichier(ANom, ".etat").c_str());
    ::unlink(Fichier(ANom, ".verrou").c_str());
    SetLastError(ERROR_SUCCESS);
    return ERROR_SUCCESS;
}

} // namespace plateforme
