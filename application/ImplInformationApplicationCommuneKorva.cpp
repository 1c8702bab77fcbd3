#include "application/ImplInformationApplicationCommuneKorva.h"

#include "foundation/system/KtPath.h"
#include "foundation/text/FluxTexte.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/system/SectionVersion.h"

#include <memory>

KT_CHAINE_RESSOURCE(RS_PaysDistributionNonReconnu_S,
                    u"Pays de distribution non reconnu dans le fichier \"%s\" : une seule ligne "
                    u"PAYSDISTRIBUTION=<pays> est attendue.");

KT_DEFINIR_CLASSE(TInformationApplicationCommuneKorva, TInformationApplication)

namespace {

// The name with its extension (after the last "." of the last component) replaced.
String ChangerExtension(const String& AChemin, const String& AExtension) {
    const size_t barre = AChemin.rfind(KtPath::DelimiteurChemin);
    const size_t point = AChemin.rfind(u'.');
    const bool aExtension = point != String::npos && (barre == String::npos || point > barre);
    return (aExtension ? AChemin.substr(0, point) : AChemin) + AExtension;
}

String NomFichier(const String& AChemin) {
    const size_t barre = AChemin.rfind(KtPath::DelimiteurChemin);
    return barre == String::npos ? AChemin : AChemin.substr(barre + 1);
}

} // namespace

TInformationApplicationCommuneKorva::TInformationApplicationCommuneKorva(
    TypeProduitKorvaTessaline AProduit, TypeGenreApplicationKorva AGenre,
    bool ALirePaysDistribution, TypePaysDistribution APaysParDefaut, uint8_t AModeEnvironnement)
    : TInformationApplication(Type_ProduitKorvaTessaline::EnChaine(AProduit), AProduit, AGenre,
                              APaysParDefaut, AModeEnvironnement) {
    if (ALirePaysDistribution) {
        FEchecLecturePays = !InformationApplicationCommuneKorva::TryLirePaysDistribution(
            InformationApplicationCommuneKorva::FichierDistribution(), FPays);
    }
}

namespace InformationApplicationCommuneKorva {

String FichierDistribution() {
    const String executable = plateforme::CheminExecutable();
    return KtPath::CombinerChemin(KtPath::DossierBinaire(true),
                                  ChangerExtension(NomFichier(executable), u".distrib"));
}

TypePaysDistribution LirePaysDistribution(const String& AFichier) {
    String texte;
    {
        TFichierTexte fichier(AFichier, fmOpenRead | fmShareDenyWrite);
        fichier.LireContenu(texte, TEncoding::UTF8());
    }
    const String ligne = plateforme::MajusculesAscii(Trim(texte));
    const PTypeInfo type = TypeInfo<TypePaysDistribution>();
    for (int64_t pays = FRANCE; pays <= USA; ++pays) {
        if (ligne == u"PAYSDISTRIBUTION=" + plateforme::GetEnumName(type, pays))
            return static_cast<TypePaysDistribution>(pays);
    }
    throw Exception(Format(RS_PaysDistributionNonReconnu_S, {AFichier}));
}

bool TryLirePaysDistribution(const String& AFichier, TypePaysDistribution& APays) {
    try {
        APays = LirePaysDistribution(AFichier);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

Ref<IInformationApplication> CreerInformationConsole() {
    return Ref<IInformationApplication>(Creer<TInformationApplicationCommuneKorva>(
        kProduitConsole, GAI_DarudEreraduHttp, true, FRANCE, kModeEnvironnementAucun));
}

} // namespace InformationApplicationCommuneKorva
