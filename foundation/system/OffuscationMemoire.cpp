#include "foundation/system/OffuscationMemoire.h"

#include "foundation/system/FluxOffuscation.h"
#include "foundation/text/Hexa.h"
#include "platform/crypto/FluxCle.h"
#include "platform/rtl/Aleatoire.h"
#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/OrdreOctets.h"

#include <algorithm>
#include <ostream>
#include <string_view>

KT_CHAINE_RESSOURCE(RS_ErreurDesoffuscation, u"Erreur de déssoffuscation.");

namespace {

constexpr size_t KTailleGraine = 4;
constexpr size_t KTailleBloc = 16;

void EffacerMemoire(void* ADebut, size_t ATaille) {
    plateforme::EffacerSecret(ADebut, ATaille);
}

// Clears a clear copy whatever way the routine leaves.
struct TClairTemporaire {
    TBytes Octets;
    ~TClairTemporaire() { EffacerMemoire(Octets.data(), Octets.size()); }
};

TBytes OctetsUtf8(const String& ATexte) {
    std::string utf8 = plateforme::EnUtf8(ATexte);
    TBytes r(utf8.begin(), utf8.end());
    EffacerMemoire(utf8.data(), utf8.size());
    return r;
}

uint32_t OptionsLocale(const TCompareOptions& AOptions) {
    uint32_t r = 0;
    if (AOptions.Contient(coIgnoreCase)) r |= plateforme::NORM_IGNORECASE;
    if (AOptions.Contient(coIgnoreNonSpace)) r |= plateforme::NORM_IGNORENONSPACE;
    return r;
}

} // namespace

namespace OffuscationMemoire {

void AppliquerFlux(const void* ASource, void* ADestination, int ANombre, const void* AGraine,
                   int ATailleGraine) {
    if (ANombre <= 0) return;
    TBytes flux;
    FluxOffuscation::GenererFlux(flux, AGraine, ATailleGraine, ANombre);
    const auto* source = static_cast<const uint8_t*>(ASource);
    auto* destination = static_cast<uint8_t*>(ADestination);
    for (int i = 0; i < ANombre; ++i)
        destination[i] = static_cast<uint8_t>(source[i] ^ flux[static_cast<size_t>(i)]);
    EffacerMemoire(flux.data(), flux.size());
}

TBytes Offusquer(const TBytes& AClair) {
    const size_t longueur = AClair.size();
    const size_t rembourre = (longueur | (KTailleBloc - 1)) + 1;
    TBytes r(KTailleGraine + rembourre);
    // Seeds come from the system's secure source: it is safe from any thread, where a
    // shared general-purpose generator would race.
    uint32_t graine = 0;
    plateforme::RemplirAleatoire(&graine, sizeof graine);
    for (size_t i = 0; i < KTailleGraine; ++i)
        r[i] = static_cast<uint8_t>(graine >> (8 * i));
    std::copy(AClair.begin(), AClair.end(), r.begin() + KTailleGraine);
    std::fill(r.begin() + static_cast<std::ptrdiff_t>(KTailleGraine + longueur), r.end(),
              static_cast<uint8_t>(rembourre - longueur));
    uint8_t* corps = r.data() + KTailleGraine;
    AppliquerFlux(corps, corps, static_cast<int>(rembourre), r.data(),
                  static_cast<int>(KTailleGraine));
    return r;
}

TBytes OffusquerChaine(const String& AClair) {
    TClairTemporaire clair{OctetsUtf8(AClair)};
    return Offusquer(clair.Octets);
}

bool EssayerDesoffusquer(const TBytes& AOffusque, TBytes& AClair) {
    EffacerMemoire(AClair.data(), AClair.size());
    AClair.clear();
    if (AOffusque.size() <= KTailleGraine) return false;
    const size_t n = AOffusque.size() - KTailleGraine;
    if (n % KTailleBloc != 0) return false;
    TClairTemporaire clair{TBytes(n)};
    AppliquerFlux(AOffusque.data() + KTailleGraine, clair.Octets.data(), static_cast<int>(n),
                  AOffusque.data(), static_cast<int>(KTailleGraine));
    const uint8_t k = clair.Octets.back();
    if (k == 0 || k > KTailleBloc) return false;
    if (!std::all_of(clair.Octets.end() - k, clair.Octets.end(),
                     [k](uint8_t AOctet) { return AOctet == k; }))
        return false;
    clair.Octets.resize(n - k);
    AClair.swap(clair.Octets);
    return true;
}

TBytes Desoffusquer(const TBytes& AOffusque) {
    TBytes r;
    if (!EssayerDesoffusquer(AOffusque, r)) throw Exception(RS_ErreurDesoffuscation);
    return r;
}

bool EssayerDesoffusquerChaine(const TBytes& AOffusque, String& AClair) {
    Effacer(AClair);
    TClairTemporaire octets;
    if (!EssayerDesoffusquer(AOffusque, octets.Octets)) return false;
    AClair = plateforme::DeUtf8(std::string_view(
        reinterpret_cast<const char*>(octets.Octets.data()), octets.Octets.size()));
    return true;
}

String DesoffusquerChaine(const TBytes& AOffusque) {
    String r;
    if (!EssayerDesoffusquerChaine(AOffusque, r)) throw Exception(RS_ErreurDesoffuscation);
    return r;
}

TValueRelationship ComparerOffusques(const TBytes& A, const TBytes& B,
                                     const TCompareOptions& AOptions) {
    if (&A == &B || A == B) return 0;
    String a = DesoffusquerChaine(A);
    String b;
    try {
        b = DesoffusquerChaine(B);
    } catch (...) {
        Effacer(a);
        throw;
    }
    const int r = plateforme::ComparerChainesLocale(a, b, OptionsLocale(AOptions));
    Effacer(a);
    Effacer(b);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

uint32_t ModeEnCodeStockage(const TCompareOptions& AOptions) {
    uint32_t r = 0;
    if (AOptions.Contient(coIgnoreCase)) r |= 1u;
    if (AOptions.Contient(coIgnoreNonSpace)) r |= 2u;
    return r;
}

TCompareOptions CodeStockageEnMode(uint32_t ACode) {
    TCompareOptions r;
    if (ACode & 1u) r.Inclure(coIgnoreCase);
    if (ACode & 2u) r.Inclure(coIgnoreNonSpace);
    return r;
}

void Effacer(String& ATexte) {
    EffacerMemoire(ATexte.data(), ATexte.size() * sizeof(Char));
    ATexte.clear();
}

void Effacer(TBytes& AOctets) {
    EffacerMemoire(AOctets.data(), AOctets.size());
    AOctets.clear();
}

} // namespace OffuscationMemoire

template <class Soi>
void TDetenteurOffusque<Soi>::Affecter(const String& AValeur) {
    String rogne(Trim(AValeur));
    ValeurOffusquee = OffuscationMemoire::OffusquerChaine(rogne);
    OffuscationMemoire::Effacer(rogne);
    ModeComparaison = Soi::ModeParDefaut();
}

template <class Soi>
String TDetenteurOffusque<Soi>::EnClair() const {
    return OffuscationMemoire::DesoffusquerChaine(ValeurOffusquee);
}

template <class Soi>
String TDetenteurOffusque<Soi>::EnChaineStockage() const {
    const uint32_t code = OffuscationMemoire::ModeEnCodeStockage(ModeComparaison);
    uint8_t octetsCode[4];
    plateforme::EcrireLE32(octetsCode, code);
    return Hexa::OctetsEnHexa(ValeurOffusquee, true) +
           Hexa::OctetsEnHexaTampon(octetsCode, sizeof octetsCode, true);
}

template <class Soi>
void TDetenteurOffusque<Soi>::ChargerChaineStockage(const String& ATexte) {
    if (ATexte.size() < 8) throw EConvertError(RS_ValeurHexaIncorrecte);
    const size_t tailleValeur = ATexte.size() - 8;
    TBytes valeur;
    if (!Hexa::TryHexaEnTableau(ATexte.substr(0, tailleValeur), valeur))
        throw EConvertError(RS_ValeurHexaIncorrecte);
    uint8_t octetsCode[4];
    Hexa::HexaEnOctets(ATexte.substr(tailleValeur), octetsCode, sizeof octetsCode);
    const uint32_t code = plateforme::LireLE32(octetsCode);
    ValeurOffusquee = std::move(valeur);
    ModeComparaison = OffuscationMemoire::CodeStockageEnMode(code);
}

template <class Soi>
TValueRelationship TDetenteurOffusque<Soi>::Comparer(const Soi& AGauche, const Soi& ADroite) {
    return OffuscationMemoire::ComparerOffusques(AGauche.ValeurOffusquee, ADroite.ValeurOffusquee,
                                                 AGauche.ModeComparaison + ADroite.ModeComparaison);
}

template struct TDetenteurOffusque<TypeLoginOffusque>;
template struct TDetenteurOffusque<TypeMotDePasseOffusque>;

std::ostream& operator<<(std::ostream& AFlux, const TypeLoginOffusque&) {
    return AFlux << plateforme::EnUtf8(OffuscationMemoire::MasqueTrace);
}

std::ostream& operator<<(std::ostream& AFlux, const TypeMotDePasseOffusque&) {
    return AFlux << plateforme::EnUtf8(OffuscationMemoire::MasqueTrace);
}
