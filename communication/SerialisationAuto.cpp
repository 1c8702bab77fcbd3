#include "communication/SerialisationAuto.h"

#include "communication/SerialisateursParametres.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/InterfacesGenerees.h"

#include <algorithm>

KT_CHAINE_RESSOURCE(RS_ErreurTailleTableauFixe,
                    u"Erreur dans le calcul de la taille d'un tableau de taille fixe");
KT_CHAINE_RESSOURCE(RS_TailleEnregistrement_S,
                    u"La taille du type enregisrement %s n'a pas la valeur attendue.");
KT_CHAINE_RESSOURCE(RS_DecalageChamp_SS, u"Le décalage du champ %s.%s n'a pas la valeur attendue.");
KT_CHAINE_RESSOURCE(
    RS_TypeSansSerialisateur_S,
    u"Le type %s ne peut pas être décrit : aucun sérialisateur de paramètre ne lui correspond.");
KT_CHAINE_RESSOURCE(RS_InterfaceSansMethodes_S,
                    u"Le type %s n'est pas une interface décrite avec ses méthodes.");

KT_DEFINIR_CLASSE(TInfoServiceInvocableAuto, TInfoServiceInvocable)

namespace {

String NomType(PTypeInfo AType) {
    return AType ? String(AType->Name()) : String(u"?");
}

Ref<ISerialisateurParametre> Raw(int32_t ATailleUtile, int32_t AAlignement = -1) {
    return Ref<ISerialisateurParametre>(
        Creer<TSerialisateurParametreRaw>(ATailleUtile, AAlignement));
}

Ref<ISerialisateurParametre> SerialisateurEnregistrement(PTypeInfo AType) {
    const TypeInfoEnregistrement info = SerialisationAuto::InfoEnregistrement(AType);
    // A record that lists no field has no layout to describe: refused rather than made
    // an empty value in silence.
    if (info.InfoChamps.empty())
        throw Exception(Format(RS_TailleEnregistrement_S, {NomType(AType)}));

    if (info.InfoChamps.size() < 2 || info.InfoChamps.back().Offset != 0) {
        Ref<TSerialisateurParametreRecord> record(Creer<TSerialisateurParametreRecord>());
        TypeListeInfoParametresServiceInvocable& champs = record->GetChamps();
        for (const TypeInfoChampEnregistement& champ : info.InfoChamps) {
            TInfoParametreServiceInvocable* parametre = champs.Get(champs.CreerInfoParametres(1));
            parametre->SetNom(champ.Nom);
            parametre->SetSerialisateur(
                SerialisationAuto::SerialisateurPourType(champ.PtrInfoChamp).Get());
        }
        record->DisposerChamps();
        if (record->GetTaille() != info.TailleTotale) {
            record->SetCompacte(true);
            record->DisposerChamps();
            if (record->GetTaille() != info.TailleTotale)
                throw Exception(Format(RS_TailleEnregistrement_S, {NomType(AType)}));
        }
        for (int32_t i = 0; i < champs.Nombre(); ++i)
            if (champs.Get(i)->GetOffset() != info.InfoChamps[static_cast<size_t>(i)].Offset)
                throw Exception(
                    Format(RS_DecalageChamp_SS, {NomType(AType), champs.Get(i)->GetNom()}));
        return Ref<ISerialisateurParametre>(record.Get());
    }

    // Only overlapping variant parts: the bytes as they are, aligned as the widest field.
    int32_t alignement = 1;
    for (const TypeInfoChampEnregistement& champ : info.InfoChamps)
        alignement =
            std::max(alignement,
                     SerialisationAuto::SerialisateurPourType(champ.PtrInfoChamp)->GetAlignement());
    return Raw(info.TailleTotale, alignement);
}

} // namespace

Ref<ISerialisateurParametre> SerialisationAuto::SerialisateurPourType(PTypeInfo AType) {
    if (AType == nullptr) throw EArgumentException(plateforme::RS_ArgumentNonValide);
    switch (AType->Kind) {
    case tkInteger:
    case tkChar:
    case tkEnumeration:
    case tkWChar:
        return Raw(static_cast<int32_t>(plateforme::TailleOrdinal(AType->TypeOrdinal)));
    case tkFloat:
        switch (AType->TypeFlottant) {
        case ftSingle:
            return Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreFlottant>(4, -1));
        case ftDouble:
            return Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreFlottant>(8, -1));
        default:
            return Raw(8);
        }
    case tkSet: {
        const PTypeInfo element = AType->TypeBase;
        if (element == nullptr) break;
        return Raw(static_cast<int32_t>(element->MaxValue / 8 - element->MinValue / 8 + 1), 1);
    }
    case tkClass:
        return Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreObject>());
    case tkArray: {
        if (AType->TypeBase == nullptr) return Raw(static_cast<int32_t>(AType->TailleDeclaree));
        Ref<TSerialisateurParametreTableauTailleFixe> tableau(
            Creer<TSerialisateurParametreTableauTailleFixe>(
                static_cast<int32_t>(AType->NombreElements)));
        tableau->SetSerialisateurElements(SerialisateurPourType(AType->TypeBase).Get());
        if (static_cast<uint32_t>(tableau->GetTaille()) != AType->TailleDeclaree)
            throw Exception(RS_ErreurTailleTableauFixe);
        return Ref<ISerialisateurParametre>(tableau.Get());
    }
    case tkRecord:
    case tkMRecord:
        return SerialisateurEnregistrement(AType);
    case tkInterface:
        return Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreInterface>(AType->Guid));
    case tkInt64:
        return Raw(8);
    case tkDynArray: {
        // The element type always comes with our type information; an element known only
        // by its C++ size would not have the declared layout.
        if (AType->TypeBase == nullptr) break;
        Ref<TSerialisateurParametreTableauDynamique> tableau(
            Creer<TSerialisateurParametreTableauDynamique>());
        tableau->SetSerialisateurElements(SerialisateurPourType(AType->TypeBase).Get());
        return Ref<ISerialisateurParametre>(tableau.Get());
    }
    case tkUString:
        return Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreString>());
    default:
        break;
    }
    throw Exception(Format(RS_TypeSansSerialisateur_S, {NomType(AType)}));
}

TypeInfoEnregistrement SerialisationAuto::InfoEnregistrement(PTypeInfo AType) {
    TypeInfoEnregistrement info;
    info.TailleTotale = static_cast<int32_t>(AType->TailleDeclaree);
    for (const plateforme::TChampRecord& champ : AType->ChampsRecord())
        info.InfoChamps.push_back(
            {champ.Type, static_cast<int32_t>(champ.OffsetDeclare), String(champ.Nom)});
    return info;
}

TypeModesParametre SerialisationAuto::ModesAPrioriParametre(uint8_t ADrapeaux, PTypeInfo AType) {
    using namespace plateforme;
    TypeModesParametre modes = 0;
    if (ADrapeaux == 0)
        modes = MP_ENTRANT;
    else if (ADrapeaux == pfAddress)
        modes = MP_ENTRANT | MP_SORTANT;
    else if (ADrapeaux & pfVar)
        modes = MP_ENTRANT | MP_SORTANT | MP_PAR_REFERENCE;
    else if (ADrapeaux & pfConst)
        modes = (ADrapeaux & pfArray) || (AType != nullptr && AType->Kind == tkFloat)
                    ? MP_ENTRANT
                    : MP_ENTRANT | MP_PAR_REFERENCE;
    else if (ADrapeaux & pfOut)
        modes = MP_SORTANT | MP_PAR_REFERENCE;
    if (AType != nullptr && AType->Kind == tkSet) modes |= MP_REGLES_32_EN_64;
    return modes;
}

namespace {
void DecrireParametre(TInfoParametreServiceInvocable* AParametre, std::u16string_view ANom,
                      uint8_t ADrapeaux, PTypeInfo AType) {
    AParametre->SetNom(String(ANom));
    Ref<ISerialisateurParametre> serialisateur;
    if (ADrapeaux & plateforme::pfArray) {
        Ref<TSerialisateurParametreTableauOuvert> ouvert(
            Creer<TSerialisateurParametreTableauOuvert>());
        ouvert->SetSerialisateurElements(SerialisationAuto::SerialisateurPourType(AType).Get());
        serialisateur = ouvert.Get();
    } else {
        serialisateur = SerialisationAuto::SerialisateurPourType(AType);
    }
    AParametre->SetSerialisateur(serialisateur.Get());
    AParametre->SetModesAPriori(SerialisationAuto::ModesAPrioriParametre(ADrapeaux, AType));
}
} // namespace

TInfoServiceInvocableAuto::TInfoServiceInvocableAuto(PTypeInfo ATypeInfo,
                                                     int32_t AAutorisationsSpeciales)
    : TInfoServiceInvocable(AAutorisationsSpeciales) {
    if (ATypeInfo == nullptr || ATypeInfo->Kind != tkInterface ||
        ATypeInfo->ListeMethodes == nullptr)
        throw Exception(Format(RS_InterfaceSansMethodes_S, {NomType(ATypeInfo)}));
    FGuidService = ATypeInfo->Guid;
    FNomService = String(ATypeInfo->Name());

    // The ancestors' methods first, in the order of the method table.
    std::vector<PTypeInfo> lignee;
    for (PTypeInfo type = ATypeInfo; type != nullptr; type = type->Parent()) {
        if (lignee.size() > 64)
            throw Exception(Format(RS_InterfaceSansMethodes_S, {NomType(ATypeInfo)}));
        lignee.push_back(type);
    }
    std::vector<const plateforme::TMethodeInterface*> methodes;
    for (auto it = lignee.rbegin(); it != lignee.rend(); ++it)
        for (const plateforme::TMethodeInterface& methode : (*it)->MethodesInterface())
            methodes.push_back(&methode);

    SetNombreMethodes(3 + static_cast<int32_t>(methodes.size()));
    FMethodes[0]->SetNom(u"QueryInterface");
    FMethodes[1]->SetNom(u"_AddRef");
    FMethodes[2]->SetNom(u"_Release");
    for (size_t m = 0; m < methodes.size(); ++m) {
        const plateforme::TMethodeInterface& source = *methodes[m];
        TInfoMethodeServiceInvocable* methode = FMethodes[m + 3];
        methode->SetNom(String(source.Nom));
        const bool fonction = source.Resultat != nullptr;
        methode->SetAvecValeurRetour(fonction);
        const int32_t decalage = fonction ? 1 : 0;
        methode->CreerInfoParametres(static_cast<int32_t>(source.NombreParametres) + decalage);
        if (fonction)
            DecrireParametre(methode->Parametre(0), u"Result", plateforme::pfOut, source.Resultat);
        for (size_t i = 0; i < source.NombreParametres; ++i)
            DecrireParametre(methode->Parametre(static_cast<int32_t>(i) + decalage),
                             source.NomParametre(i), source.DrapeauxParametre(i),
                             source.Parametres[i].Type);
        methode->CalculerDisposition();
    }
}
