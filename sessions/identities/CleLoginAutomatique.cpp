#include "sessions/identities/CleLoginAutomatique.h"

#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/ObjetsNommes.h"
#include "platform/system/SecretsMachine.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace CleLoginAutomatique {

const Char* const KNomReglage = u"CleLoginAutomatique";

namespace {

constexpr size_t kTailleCle = 32;

// The same full sentence goes to the caller and to the event journal.
TBytes Refuser(const String& ARaison, String& ASortie) {
    ASortie = ARaison + u" La connexion automatique n'est pas possible.";
    plateforme::NoterUneFois(plateforme::EVENTLOG_WARNING_TYPE, ASortie);
    return TBytes();
}

} // namespace

TBytes LireCleOffusquee(String& ARaison) {
    ARaison.clear();
    const String fichier = plateforme::FichierSecretMachine(KNomReglage);
    std::string texte;
    String raison;
    if (!plateforme::LireReglageMachineDeConfiance(
            KNomReglage, texte, plateforme::TLecteursSecret::Proprietaire, raison)) {
        // A reason supplied by the reader is kept; an empty one is taken to mean that the setting
        // is absent.
        if (raison.empty())
            raison = u"Aucune clé de connexion automatique n'est installée (réglage « " + fichier +
                     u" » absent).";
        return Refuser(raison, ARaison);
    }
    std::string_view chiffres(texte);
    const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    // Trimming lets a final newline, as a text editor or a shell command leaves, pass the
    // exact-length decoding.
    while (!chiffres.empty() && blanc(chiffres.front()))
        chiffres.remove_prefix(1);
    while (!chiffres.empty() && blanc(chiffres.back()))
        chiffres.remove_suffix(1);
    TBytes cle(kTailleCle);
    const bool lue = plateforme::HexaEnOctets(chiffres, cle.data(), cle.size());
    // chiffres is a view into texte, so this wipe has to follow the decoding, and chiffres must
    // not be read afterwards. Placed before the test, it covers success and failure alike.
    std::fill(texte.begin(), texte.end(), '\0');
    if (!lue) {
        // A failed decoding may already have written some bytes of the key.
        OffuscationMemoire::Effacer(cle);
        return Refuser(u"Le réglage « " + fichier +
                           u" » est ignoré : sa première ligne doit tenir 64 chiffres "
                           u"hexadécimaux.",
                       ARaison);
    }
    TBytes offusquee = OffuscationMemoire::Offusquer(cle);
    OffuscationMemoire::Effacer(cle);
    return offusquee;
}

} // namespace CleLoginAutomatique
