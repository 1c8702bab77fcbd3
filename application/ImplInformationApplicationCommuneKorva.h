#pragma once
// The description of one of the maker's applications: the module is the product's code
// text and the distribution country comes from the ".distrib" file next to the executable.

#include "application/ImplInformationApplication.h"
#include "platform/rtl/ChainesRessource.h"

extern const TChaineRessource RS_PaysDistributionNonReconnu_S;

class TInformationApplicationCommuneKorva : public TInformationApplication {
    KT_CLASSE(TInformationApplicationCommuneKorva, TInformationApplication)
public:
    // Without ALirePaysDistribution, or when the file gives no country, the country is
    // APaysParDefaut; in the second case GetEchecLecturePays answers true.
    TInformationApplicationCommuneKorva(TypeProduitKorvaTessaline AProduit,
                                        TypeGenreApplicationKorva AGenre,
                                        bool ALirePaysDistribution,
                                        TypePaysDistribution APaysParDefaut,
                                        uint8_t AModeEnvironnement);
};

namespace InformationApplicationCommuneKorva {

// The executable's name with its extension replaced by ".distrib", in the executable's
// folder (above a development tree's platform folder).
String FichierDistribution();

// The country of a distribution file: its whole text (byte-order mark detected, UTF-8
// otherwise), trimmed and upper-cased, must be "PAYSDISTRIBUTION=" and a country name.
// Raises the file system's error when the file cannot be read, and
// Exception(RS_PaysDistributionNonReconnu_S) when the text names no country.
TypePaysDistribution LirePaysDistribution(const String& AFichier);
// The same without raising: false (APays untouched) on any failure.
bool TryLirePaysDistribution(const String& AFichier, TypePaysDistribution& APays);

// The console's own description: the suite's product, the administration of its HTTP
// server, the country of the distribution file (FRANCE by default), no environment source.
constexpr TypeProduitKorvaTessaline kProduitConsole = PKT_Vellary;
Ref<IInformationApplication> CreerInformationConsole();

} // namespace InformationApplicationCommuneKorva
