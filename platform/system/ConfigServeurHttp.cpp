/*
 * Keeps URL reservations and certificate bindings in one text file that is parsed again at each
 * call; no content is cached in memory. Changes go through Changer, which takes the lock, reads,
 * edits a TContenu and writes it back. Reads take no lock and rely on the file being replaced
 * whole. Arguments to be stored are validated first, because the line format has no escaping for
 * tabs and line breaks. The initialisation count is the only lasting state besides the mutexes,
 * and it merely pairs HttpInitialize with HttpTerminate.
 */
#include "platform/system/ConfigServeurHttp.h"

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Dossiers.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/system/RacineMachine.h"
#include "platform/system/Sddl.h"
#include "platform/system/Sockets.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace plateforme {

namespace {

constexpr ULONG kErreurDonneesInvalides = 13; // ERROR_INVALID_DATA
constexpr size_t kTailleMaxEmpreinte = 64;

std::mutex gGardeInitialisation;
int gInitialisations = 0;

// The whole store in memory. The three lists keep the order of the file's lines within each kind,
// and an enumeration token is an index into one of them.
struct TContenu {
    std::vector<TReservationUrlHttp> Reservations;
    std::vector<TLiaisonCertificatHttp> ParAdresse;
    std::vector<TLiaisonCertificatHttp> ParHote;
};

String Dossier() {
    return RacineMachine() + u"/http";
}

// Tabs separate fields and line feeds separate records, so a text holding one would be read back
// as other fields or lines.
bool TexteSurUneLigne(std::u16string_view ATexte) {
    for (Char c : ATexte)
        if (c == u'\t' || c == u'\r' || c == u'\n' || c == 0) return false;
    return true;
}

// Empty fields are kept, so positions stay fixed: a binding whose store name is empty still gives
// 5 fields, the last one empty. The result has at least one element, which lets Lire look at
// champs[0] without a test.
std::vector<String> Champs(const String& ALigne) {
    std::vector<String> champs;
    size_t debut = 0;
    for (;;) {
        const size_t fin = ALigne.find(u'\t', debut);
        champs.push_back(ALigne.substr(debut, fin == String::npos ? String::npos : fin - debut));
        if (fin == String::npos) return champs;
        debut = fin + 1;
    }
}

// Host, port and path of a prefix, lower case, the path ending with "/": the key that tells
// two reservations apart, whatever their scheme. False for a text that is no prefix.
bool ClePrefixe(const String& APrefixe, bool& AHttps, String& ACle) {
    const String texte = MinusculesAscii(APrefixe);
    size_t reste = 0;
    if (texte.starts_with(u"https://")) {
        AHttps = true;
        reste = 8;
    } else if (texte.starts_with(u"http://")) {
        AHttps = false;
        reste = 7;
    } else {
        return false;
    }
    const size_t barre = texte.find(u'/', reste);
    if (barre == String::npos) return false;
    const String autorite = texte.substr(reste, barre - reste);
    // The last colon is the one before the port, since a host such as "[::1]" has colons of its
    // own.
    const size_t deuxPoints = autorite.rfind(u':');
    if (deuxPoints == String::npos || deuxPoints == 0) return false;
    const String hote = autorite.substr(0, deuxPoints);
    if (hote.find_first_of(u" /?#@") != String::npos) return false;
    int32_t port = 0;
    if (!TryStrToInt(autorite.substr(deuxPoints + 1), port) || port < 1 || port > 65535)
        return false;
    String chemin = texte.substr(barre);
    if (chemin.back() != u'/') chemin += u'/';
    ACle = hote + u":" + IntToStr(port) + chemin;
    return true;
}

bool MemePrefixe(const String& A, const String& B) {
    bool httpsA = false, httpsB = false;
    String cleA, cleB;
    return ClePrefixe(A, httpsA, cleA) && ClePrefixe(B, httpsB, cleB) && httpsA == httpsB &&
           cleA == cleB;
}

// The port in host byte order. 0 stands for any other address family too, so callers that refuse
// port 0 refuse those at the same time.
uint16_t PortDe(const SOCKADDR_STORAGE& AAdresse) {
    if (AAdresse.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const SOCKADDR_IN&>(AAdresse).sin_port);
    if (AAdresse.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const SOCKADDR_IN6&>(AAdresse).sin6_port);
    return 0;
}

bool TexteAdresse(const SOCKADDR_STORAGE& AAdresse, String& ATexte) {
    SOCKADDR_STORAGE copie = AAdresse;
    const uint32_t taille =
        AAdresse.ss_family == AF_INET ? sizeof(SOCKADDR_IN) : sizeof(SOCKADDR_IN6);
    // The length goes in as the buffer's capacity in characters, and the call may change it.
    Char tampon[80] = {};
    uint32_t longueur = 80;
    if (WSAAddressToStringW(reinterpret_cast<SOCKADDR*>(&copie), taille, nullptr, tampon,
                            &longueur) != 0)
        return false;
    ATexte = tampon;
    return true;
}

bool LireAdresse(const String& ATexte, SOCKADDR_STORAGE& AAdresse) {
    AAdresse = SOCKADDR_STORAGE{};
    String copie = ATexte;
    int taille = sizeof(AAdresse);
    const int famille = !copie.empty() && copie[0] == u'[' ? AF_INET6 : AF_INET;
    return WSAStringToAddressW(copie.data(), famille, nullptr,
                               reinterpret_cast<SOCKADDR*>(&AAdresse), &taille) == 0 &&
           PortDe(AAdresse) != 0;
}

// "host:port", lower case.
String CleHote(const TLiaisonCertificatHttp& ALiaison) {
    return MinusculesAscii(ALiaison.Hote) + u":" + IntToStr(PortDe(ALiaison.Adresse));
}

// Compares the text forms rather than the 128 bytes, so padding and the unused end of the storage
// cannot make equal addresses differ.
bool MemeAdresse(const SOCKADDR_STORAGE& A, const SOCKADDR_STORAGE& B) {
    String texteA, texteB;
    return A.ss_family == B.ss_family && TexteAdresse(A, texteA) && TexteAdresse(B, texteB) &&
           texteA == texteB;
}

// Fills AL from the fields of one "L" or "S" line. On false AL may be partly filled, so the caller
// must drop it.
bool LireLiaison(const std::vector<String>& AChamps, bool AParHote, TLiaisonCertificatHttp& AL) {
    if (AChamps.size() != 5) return false;
    if (AParHote) {
        const size_t deuxPoints = AChamps[1].rfind(u':');
        int32_t port = 0;
        if (deuxPoints == String::npos || deuxPoints == 0 ||
            !TryStrToInt(AChamps[1].substr(deuxPoints + 1), port) || port < 1 || port > 65535)
            return false;
        AL.Hote = AChamps[1].substr(0, deuxPoints);
        // A binding by host has no address of its own: the port is carried in an IPv4 address left
        // at zero, where PortDe finds it.
        auto& v4 = reinterpret_cast<SOCKADDR_IN&>(AL.Adresse);
        v4.sin_family = AF_INET;
        v4.sin_port = htons(static_cast<uint16_t>(port));
    } else if (!LireAdresse(AChamps[1], AL.Adresse)) {
        return false;
    }
    const String& hexa = AChamps[2];
    // Two digits make one byte: "AB12" gives 2 bytes, and the limit of 64 bytes allows 128 digits.
    if (hexa.empty() || hexa.size() % 2 != 0 || hexa.size() / 2 > kTailleMaxEmpreinte) return false;
    AL.Empreinte.resize(hexa.size() / 2);
    if (!HexaEnOctets(std::u16string_view(hexa), AL.Empreinte.data(), AL.Empreinte.size()))
        return false;
    if (!EssayerStringToGUID(AChamps[3], AL.AppId)) return false;
    AL.NomMagasin = AChamps[4];
    return true;
}

// False when the file is there but is not a store.
bool Lire(TContenu& AContenu) {
    const String fichier = FichierConfigServeurHttp();
    // A missing file is an empty store and reads as true; any other refusal, such as a folder that
    // cannot be searched, is a failure, so that a change does not start from empty content.
    if (access(EnUtf8(fichier).c_str(), F_OK) != 0) return errno == ENOENT;
    TBytes octets;
    if (!LireFichier(fichier, octets)) return false;
    const String texte =
        DeUtf8(std::string_view(reinterpret_cast<const char*>(octets.data()), octets.size()));
    size_t debut = 0;
    while (debut < texte.size()) {
        size_t fin = texte.find(u'\n', debut);
        // The last line may lack its line feed; debut then passes the end of the text and the loop
        // stops.
        if (fin == String::npos) fin = texte.size();
        const String ligne = texte.substr(debut, fin - debut);
        debut = fin + 1;
        if (ligne.empty()) continue;
        const std::vector<String> champs = Champs(ligne);
        if (champs[0] == u"R") {
            if (champs.size() != 3) return false;
            AContenu.Reservations.push_back({champs[1], champs[2]});
        } else if (champs[0] == u"L" || champs[0] == u"S") {
            const bool parHote = champs[0] == u"S";
            TLiaisonCertificatHttp liaison;
            if (!LireLiaison(champs, parHote, liaison)) return false;
            (parHote ? AContenu.ParHote : AContenu.ParAdresse).push_back(std::move(liaison));
        } else {
            // One unknown or malformed line fails the whole reading. Skipping it would make the
            // next change write the file back without it.
            return false;
        }
    }
    return true;
}

String LigneLiaison(const Char* AGenre, const String& ACle, const TLiaisonCertificatHttp& AL) {
    return String(AGenre) + u"\t" + ACle + u"\t" +
           OctetsEnHexa(AL.Empreinte.data(), AL.Empreinte.size(), true) + u"\t" +
           GUIDToString(AL.AppId) + u"\t" + AL.NomMagasin + u"\n";
}

// Rebuilds the whole file from AContenu, reservations first, then bindings by address, then by
// host. A new field must be added here and in Lire or LireLiaison together, since these check the
// exact number of fields.
ULONG Ecrire(const TContenu& AContenu) {
    String texte;
    for (const TReservationUrlHttp& r : AContenu.Reservations)
        texte += u"R\t" + r.Prefixe + u"\t" + r.Sddl + u"\n";
    for (const TLiaisonCertificatHttp& l : AContenu.ParAdresse) {
        String adresse;
        TexteAdresse(l.Adresse, adresse);
        texte += LigneLiaison(u"L", adresse, l);
    }
    for (const TLiaisonCertificatHttp& l : AContenu.ParHote)
        texte += LigneLiaison(u"S", l.Hote + u":" + IntToStr(PortDe(l.Adresse)), l);
    const std::string octets = EnUtf8(texte);
    try {
        EcrireFichierAtomique(FichierConfigServeurHttp(),
                              reinterpret_cast<const uint8_t*>(octets.data()), octets.size());
    } catch (const EFichierXml& e) {
        // A failure that carries no code must not come out as 0, which is ERROR_SUCCESS.
        return e.ErrorCode != 0 ? e.ErrorCode : ERROR_CANTWRITE;
    }
    return ERROR_SUCCESS;
}

// The exclusive lock of a change, between threads and processes.
class TVerrouStore {
public:
    // Takes the process's mutex first, then the file lock. A failure leaves its code in Erreur(),
    // which must be tested before the store is touched, because the object exists even without the
    // file lock.
    TVerrouStore() : garde_(gGardeChangement) {
        const String dossier = Dossier();
        if (!CreerDossiers(dossier)) {
            erreur_ = GetLastError();
            return;
        }
        // The lock is on a file of its own: the store is replaced at each write, and a lock held
        // on the old file would not stop a process that opens the new one.
        fd_ = open(EnUtf8(FichierConfigServeurHttp() + u".verrou").c_str(),
                   O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0660);
        if (fd_ < 0) {
            erreur_ = MemoriserErrno();
            return;
        }
        // A signal may interrupt the wait, in which case it is simply taken up again.
        while (flock(fd_, LOCK_EX) != 0)
            if (errno != EINTR) {
                erreur_ = MemoriserErrno();
                return;
            }
    }
    ~TVerrouStore() {
        // Closing the descriptor drops the file lock. The mutex, a member, is released after this
        // body, so threads of this process come in only once the file lock is gone.
        if (fd_ >= 0) close(fd_);
    }
    TVerrouStore(const TVerrouStore&) = delete;
    TVerrouStore& operator=(const TVerrouStore&) = delete;
    ULONG Erreur() const { return erreur_; }

private:
    static std::mutex gGardeChangement;
    std::lock_guard<std::mutex> garde_;
    int fd_ = -1;
    ULONG erreur_ = ERROR_SUCCESS;
};
std::mutex TVerrouStore::gGardeChangement;

// Reads, lets AChanger change the content, writes when it answered ERROR_SUCCESS.
template <class F>
ULONG Changer(F AChanger) {
    // Lives until the return, so reading, changing and writing all happen under one lock. When
    // AChanger refuses, the file is not written at all.
    TVerrouStore verrou;
    if (verrou.Erreur() != ERROR_SUCCESS) return verrou.Erreur();
    TContenu contenu;
    if (!Lire(contenu)) return kErreurDonneesInvalides;
    const ULONG resultat = AChanger(contenu);
    return resultat != ERROR_SUCCESS ? resultat : Ecrire(contenu);
}

bool LiaisonValide(const TLiaisonCertificatHttp& AL) {
    if (AL.Empreinte.empty() || AL.Empreinte.size() > kTailleMaxEmpreinte ||
        !TexteSurUneLigne(AL.NomMagasin) || PortDe(AL.Adresse) == 0)
        return false;
    if (AL.Hote.empty()) return true;
    // A colon in the host would confuse the "host:port" field, which is split at its last colon
    // when read back.
    return TexteSurUneLigne(AL.Hote) && AL.Hote.find_first_of(u" /:") == String::npos;
}

std::vector<TLiaisonCertificatHttp>::iterator Trouver(std::vector<TLiaisonCertificatHttp>& AListe,
                                                      const TLiaisonCertificatHttp& AL) {
    // AL.Hote picks the kind of comparison, so AListe must be the matching list: ParAdresse for an
    // empty host, ParHote otherwise.
    for (auto i = AListe.begin(); i != AListe.end(); ++i)
        if (AL.Hote.empty() ? MemeAdresse(i->Adresse, AL.Adresse) : CleHote(*i) == CleHote(AL))
            return i;
    return AListe.end();
}

} // namespace

String FichierConfigServeurHttp() {
    return Dossier() + u"/ConfigServeurHttp.cfg";
}

ULONG HttpInitialize(HTTPAPI_VERSION Version, ULONG Flags, void* pReserved) {
    if (Version.HttpApiMajorVersion != 2 || Version.HttpApiMinorVersion != 0 ||
        Flags != HTTP_INITIALIZE_CONFIG || pReserved != nullptr)
        return ERROR_INVALID_PARAMETER;
    const String dossier = Dossier();
    // Creating the lock file and replacing the store both need write and search rights on the
    // folder, so they are checked before the mode is counted as started.
    if (!CreerDossiers(dossier) || access(EnUtf8(dossier).c_str(), W_OK | X_OK) != 0)
        return ERROR_ACCESS_DENIED;
    std::lock_guard garde(gGardeInitialisation);
    ++gInitialisations;
    return ERROR_SUCCESS;
}

ULONG HttpTerminate(ULONG Flags, void* pReserved) {
    std::lock_guard garde(gGardeInitialisation);
    // The count is tested under the mutex, so it cannot fall below zero when two threads end the
    // mode together.
    if (Flags != HTTP_INITIALIZE_CONFIG || pReserved != nullptr || gInitialisations == 0)
        return ERROR_INVALID_PARAMETER;
    --gInitialisations;
    return ERROR_SUCCESS;
}

ULONG AjouterReservationUrlHttp(const TReservationUrlHttp& AReservation) {
    bool https = false;
    String cle;
    TDescripteurSddl descripteur;
    if (!ClePrefixe(AReservation.Prefixe, https, cle) || !TexteSurUneLigne(AReservation.Prefixe) ||
        !TexteSurUneLigne(AReservation.Sddl) || !LireSddl(AReservation.Sddl, descripteur))
        return ERROR_INVALID_PARAMETER;
    return Changer([&](TContenu& AContenu) -> ULONG {
        for (const TReservationUrlHttp& r : AContenu.Reservations) {
            bool autreHttps = false;
            String autreCle;
            if (ClePrefixe(r.Prefixe, autreHttps, autreCle) && autreCle == cle)
                return ERROR_ALREADY_EXISTS;
        }
        AContenu.Reservations.push_back(AReservation);
        return ERROR_SUCCESS;
    });
}

ULONG SupprimerReservationUrlHttp(const String& APrefixe) {
    return Changer([&](TContenu& AContenu) -> ULONG {
        // The scheme must match as well, and a text that is no prefix ends as
        // ERROR_FILE_NOT_FOUND, since it matches no record.
        for (auto i = AContenu.Reservations.begin(); i != AContenu.Reservations.end(); ++i)
            if (MemePrefixe(i->Prefixe, APrefixe)) {
                AContenu.Reservations.erase(i);
                return ERROR_SUCCESS;
            }
        return ERROR_FILE_NOT_FOUND;
    });
}

ULONG LireReservationUrlHttp(uint32_t AJeton, TReservationUrlHttp& AReservation) {
    TContenu contenu;
    if (!Lire(contenu)) return kErreurDonneesInvalides;
    // The token is a position in the file as it stands at this call. After a deletion the later
    // records move down by one, so a caller that deletes while enumerating asks for the same token
    // again.
    if (AJeton >= contenu.Reservations.size()) return ERROR_NO_MORE_ITEMS;
    AReservation = contenu.Reservations[AJeton];
    return ERROR_SUCCESS;
}

ULONG ChercherReservationUrlHttp(const String& APrefixe, TReservationUrlHttp& AReservation) {
    TContenu contenu;
    if (!Lire(contenu)) return kErreurDonneesInvalides;
    for (const TReservationUrlHttp& r : contenu.Reservations)
        if (MemePrefixe(r.Prefixe, APrefixe)) {
            AReservation = r;
            return ERROR_SUCCESS;
        }
    return ERROR_FILE_NOT_FOUND;
}

ULONG AjouterLiaisonCertificatHttp(const TLiaisonCertificatHttp& ALiaison) {
    if (!LiaisonValide(ALiaison)) return ERROR_INVALID_PARAMETER;
    return Changer([&](TContenu& AContenu) -> ULONG {
        auto& liste = ALiaison.Hote.empty() ? AContenu.ParAdresse : AContenu.ParHote;
        if (Trouver(liste, ALiaison) != liste.end()) return ERROR_ALREADY_EXISTS;
        TLiaisonCertificatHttp copie = ALiaison;
        if (!copie.Hote.empty()) {
            // Only the port of a binding by host counts.
            const uint16_t port = PortDe(copie.Adresse);
            copie.Adresse = SOCKADDR_STORAGE{};
            auto& v4 = reinterpret_cast<SOCKADDR_IN&>(copie.Adresse);
            v4.sin_family = AF_INET;
            v4.sin_port = htons(port);
        }
        liste.push_back(std::move(copie));
        return ERROR_SUCCESS;
    });
}

ULONG SupprimerLiaisonCertificatHttp(const TLiaisonCertificatHttp& ALiaison) {
    return Changer([&](TContenu& AContenu) -> ULONG {
        auto& liste = ALiaison.Hote.empty() ? AContenu.ParAdresse : AContenu.ParHote;
        // Only the key fields count here: the address when Hote is empty, otherwise the host and
        // the port of Adresse. The hash, the GUID and the store name may be left unset.
        const auto i = Trouver(liste, ALiaison);
        if (i == liste.end()) return ERROR_FILE_NOT_FOUND;
        liste.erase(i);
        return ERROR_SUCCESS;
    });
}

ULONG LireLiaisonCertificatHttp(bool AParHote, uint32_t AJeton, TLiaisonCertificatHttp& ALiaison) {
    TContenu contenu;
    if (!Lire(contenu)) return kErreurDonneesInvalides;
    // Each kind has its own tokens starting at 0, so listing all bindings takes two enumerations.
    const auto& liste = AParHote ? contenu.ParHote : contenu.ParAdresse;
    if (AJeton >= liste.size()) return ERROR_NO_MORE_ITEMS;
    ALiaison = liste[AJeton];
    return ERROR_SUCCESS;
}

} // namespace plateforme
