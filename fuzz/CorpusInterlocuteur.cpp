// Writes the seeds of the interlocutor dispatcher's corpus into a folder: every message kind
// with a well-formed payload from the true source through the channel, then damaged ones
// (short, wrong lengths, huge or negative counts, no kind bit, a spoofed source).

#include "communication/MessagesInterlocuteur.h"
#include "communication/ServiceGestionProxies.h"
#include "fuzz/FormatMessageInterlocuteurFuzz.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The header takes 11 bytes: node, source and target in bytes 0 to 2, the exchange number in bytes
// 3 to 6, the flags in bytes 7 to 10. The payload follows with no length before it, so it is
// simply what remains of the file.
TBytes Message(uint8_t ANoeud, uint8_t ASource, uint8_t ACible, int32_t AEchange,
               uint32_t AAutorisations, const TBytes& ADonnees) {
    TBytes o = {ANoeud, ASource, ACible};
    // The exchange number goes before the flags. Shifting unsigned values writes the low byte
    // first whatever the host's byte order: exchange 5 gives 05 00 00 00.
    for (const uint32_t v : {static_cast<uint32_t>(AEchange), AAutorisations})
        for (int i = 0; i < 4; ++i)
            o.push_back(static_cast<uint8_t>(v >> (8 * i)));
    o.insert(o.end(), ADonnees.begin(), ADonnees.end());
    return o;
}

// Same byte order as the header fields: 0x7FFFFFFF gives FF FF FF 7F.
TBytes Entier(uint32_t AValeur) {
    TBytes o;
    for (int i = 0; i < 4; ++i)
        o.push_back(static_cast<uint8_t>(AValeur >> (8 * i)));
    return o;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage : %s DOSSIER\n", argv[0]);
        return 2;
    }
    using namespace fuzz;
    // The proxy-management service's GUID, method 3 of every interlocutor.
    const TGUID service = IServiceGestionProxies::IID;
    const TBytes requete = MessagesInterlocuteur::EcrireRequete(service, 3, {1, 0, 0, 0}, {});
    TBytes longueursEnormes = requete;
    const TBytes max = Entier(0x7FFFFFFF);
    // std::copy overwrites in place and does not grow the vector, so the request must hold at
    // least 28 bytes for offsets 20 and 24. Its size stays the same while both fields now announce
    // 2147483647.
    std::copy(max.begin(), max.end(), longueursEnormes.begin() + 20);
    std::copy(max.begin(), max.end(), longueursEnormes.begin() + 24);
    TBytes negative = requete;
    const TBytes moinsUn = Entier(0xFFFFFFFF);
    // Four FF bytes read as -1 in a signed 32-bit field; the field at offset 24 keeps its valid
    // value.
    std::copy(moinsUn.begin(), moinsUn.end(), negative.begin() + 20);
    const TBytes reponse = MessagesInterlocuteur::EcrireReponse(0, {0xAA, 0xBB});
    const TBytes exceptionAbimee = MessagesInterlocuteur::EcrireReponse(1, {0x10, 0x20, 0x30});
    // The announcement holds 24 bytes: the number 2, sixteen bytes of 0x42, then 0x7FFFFFFF with
    // nothing behind it.
    TBytes annonce = Entier(2);
    annonce.insert(annonce.end(), 16, 0x42);
    const TBytes compteEnorme = Entier(0x7FFFFFFF);
    annonce.insert(annonce.end(), compteEnorme.begin(), compteEnorme.end());

    // The position in this list becomes the file's number, so a seed inserted in the middle
    // renames those after it. Several entries reuse the intact request and change only the header,
    // which keeps the payload from being the reason for a refusal. The 27 zero bytes stop one
    // short of the end of the second field patched above.
    const std::vector<TBytes> graines = {
        Message(cnCanal, cgDistant, cgLocal, 5, MSG_REQUETE, requete),
        Message(cnCanal, cgDistant, cgLocal, 0, MSG_REQUETE | MSG_NOTIFICATION_CS, requete),
        Message(cnCanal, cgDistant, cgLocal, 5, MSG_REQUETE | MSG_REQUETE_RAPPEL, requete),
        Message(cnCanal, cgDistant, cgInconnu, 5, MSG_REQUETE, requete),
        Message(cnCanal, cgDistant, cgDistant, 5, MSG_REQUETE, requete),
        Message(cnCanal, cgDistant, cgLocal, 1, MSG_REPONSE, reponse),
        Message(cnCanal, cgDistant, cgLocal, 1, MSG_REPONSE | MSG_REPONSE_RENVOYEE, reponse),
        Message(cnCanal, cgDistant, cgLocal, 1, MSG_REPONSE, exceptionAbimee),
        Message(cnCanal, cgDistant, cgLocal, 0, MSG_CLE_CANAL,
                MessagesInterlocuteur::EcrireCle({}, {1, 2, 3})),
        Message(cnCanal, cgDistant, cgLocal, 0, MSG_FERMETURE_NEGOCIEE,
                MessagesInterlocuteur::EcrireFermeture({})),
        Message(cnCanal, cgDistant, cgDiffusion, 0, MSG_AUTORISATIONS_ANNONCE_CONNEXION, annonce),
        Message(cnCanal, cgDistant, cgDiffusion, 0, MSG_AUTORISATIONS_ANNONCE_DECONNEXION, annonce),
        Message(cnCanal, cgDistant, cgLocal, 0, MSG_AUTORISATIONS_SONDE_ROUTE, {}),
        Message(cnCanal, cgDistant, cgLocal, 5, MSG_REQUETE, TBytes(27, 0)),
        Message(cnCanal, cgDistant, cgLocal, 5, MSG_REQUETE, longueursEnormes),
        Message(cnCanal, cgDistant, cgLocal, 5, MSG_REQUETE, negative),
        Message(cnCanal, cgDistant, cgLocal, 5, 0x20, requete),
        Message(cnCanal, cgInconnu, cgLocal, 5, MSG_REQUETE, requete),
        Message(cnAucun, cgLocal, cgLocal, 5, MSG_REQUETE, requete),
        Message(cnInterlocuteur, cgDistant, cgLocal, 5, MSG_REQUETE, requete),
    };
    // Binary mode keeps a 0x0A byte from being expanded on Windows. The stream creates the file
    // but not the folder, which must already exist.
    for (size_t i = 0; i < graines.size(); ++i) {
        std::ofstream f(std::string(argv[1]) + "/graine" + std::to_string(i), std::ios::binary);
        f.write(reinterpret_cast<const char*>(graines[i].data()),
                static_cast<std::streamsize>(graines[i].size()));
    }
    return 0;
}
