/*
 * Feeds arbitrary bytes to the reading of service descriptions and of call parameters, and builds
 * seeds in the same format. The first byte selects the path: either the rest is a call read with a
 * local description, or it is a description followed by requests. A description that reads is
 * written again in several forms, then compared with the local one of the same GUID; if accepted,
 * it serves to read the requests left in the same stream. The seed builder follows the reader's
 * byte layout and parameter order, so the two must change together.
 */
#include "fuzz/DescriptionsFuzz.h"

#include "communication/DescriptionsRecues.h"
#include "communication/Modules.h"
#include "communication/SerialisateursParametres.h"
#include "communication/SerialisationAuto.h"
#include "foundation/Modules.h"
#include "foundation/declarations/KtPatience.h"
#include "foundation/declarations/ServiceASOptionsDynamiquesServeur.h"
#include "foundation/declarations/ServiceASSecuriteHttp.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Modules.h"
#include "serialization/Modules.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "serialization/formatters/FormateurXml.h"
#include "windows/Modules.h"

#include <memory>

namespace fuzz {

namespace {

// Identifies the synthetic interface built below. A received description must carry this GUID to
// be compared with it.
constexpr TGUID kGuidToutesSortes = TGUID::Lire("{7D4C2B19-3E5A-4F60-8B71-9C0D1E2F3A4B}");

// These objects are released through Free rather than a plain delete, hence a deleter of their own
// for unique_ptr.
struct TLiberateur {
    void operator()(TObject* AObjet) const {
        if (AObjet) AObjet->Free();
    }
};
using PFormateur = std::unique_ptr<TBinaryFormatter, TLiberateur>;

// The stream is always a TBytesStream, which the casts on GetFlux() further down rely on. Empty
// bytes give a formatter to write into.
PFormateur Formateur(const TBytes& AOctets) {
    return PFormateur(
        Creer<TBinaryFormatter>(TEncoding::UTF8(), Creer<TBytesStream>(AOctets), true));
}

Ref<ISerialisateurParametre> Raw(int32_t ATaille, int32_t AAlignement = -1) {
    return Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreRaw>(ATaille, AAlignement));
}

Ref<ISerialisateurParametre> Record(std::initializer_list<Ref<ISerialisateurParametre>> AChamps) {
    Ref<TSerialisateurParametreRecord> record(Creer<TSerialisateurParametreRecord>());
    for (const Ref<ISerialisateurParametre>& champ : AChamps) {
        // The field is fetched again after each addition, so no pointer to an earlier field is
        // kept while the list grows.
        TInfoParametreServiceInvocable* p =
            record->GetChamps().Get(record->GetChamps().CreerInfoParametres(1));
        p->SetNom(u"Champ");
        p->SetSerialisateur(champ.Get());
    }
    // Runs once, when the last field has its serializer, because the layout covers all the fields
    // together.
    record->DisposerChamps();
    return Ref<ISerialisateurParametre>(record.Get());
}

// T selects the kind of array and the extra arguments go to its constructor, such as the 3 of the
// fixed-size array. Callers pass a pointer taken from a temporary Ref, valid until the end of the
// full expression; beyond that the array has to hold its own reference.
template <class T>
Ref<ISerialisateurParametre> Tableau(ISerialisateurParametre* AElements, auto... AArguments) {
    Ref<T> tableau(Creer<T>(AArguments...));
    tableau->SetSerialisateurElements(AElements);
    return Ref<ISerialisateurParametre>(tableau.Get());
}

// One method per kind, and one with all of them, each parameter in and out.
Ref<IInfoServiceInvocable> ToutesSortes() {
    Ref<TInfoServiceInvocable> info(Creer<TInfoServiceInvocable>(0));
    info->SetGuidService(kGuidToutesSortes);
    info->SetNomService(u"IToutesSortesFuzz");
    const Ref<ISerialisateurParametre> chaine(Creer<TSerialisateurParametreString>());
    // The order counts: the index of a kind gives its method number and its passing mode. Index 5,
    // the object kind, becomes method 8.
    const std::vector<Ref<ISerialisateurParametre>> sortes{
        Raw(3),
        Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreFlottant>(8, -1)),
        Ref<ISerialisateurParametre>(
            Creer<TSerialisateurParametreTickCountRel>(gctRelatifAMaintenant, 1000)),
        chaine,
        Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreInterface>(IFSTout::IID)),
        Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreObject>()),
        Record({Raw(1), Raw(8), chaine}),
        Tableau<TSerialisateurParametreTableauDynamique>(Record({Raw(2), chaine}).Get()),
        Tableau<TSerialisateurParametreTableauOuvert>(chaine.Get()),
        Tableau<TSerialisateurParametreTableauTailleFixe>(Raw(2).Get(), 3),
        Tableau<TSerialisateurParametreTableauDynamique>(
            Tableau<TSerialisateurParametreTableauDynamique>(Raw(4).Get()).Get()),
    };
    // With 11 kinds this makes 15 methods: 0 to 2 are left undescribed, 3 to 13 take one kind
    // each, and 14 takes them all.
    info->SetNombreMethodes(3 + static_cast<int32_t>(sortes.size()) + 1);
    auto decrire = [](TInfoMethodeServiceInvocable* AMethode,
                      const std::vector<Ref<ISerialisateurParametre>>& ASerialisateurs,
                      TypeModesParametre AModes) {
        AMethode->SetNom(u"M");
        AMethode->CreerInfoParametres(static_cast<int32_t>(ASerialisateurs.size()));
        for (int32_t i = 0; i < AMethode->NombreParametres(); ++i) {
            AMethode->Parametre(i)->SetNom(u"P");
            AMethode->Parametre(i)->SetSerialisateur(ASerialisateurs[static_cast<size_t>(i)].Get());
            AMethode->Parametre(i)->SetModesAPriori(AModes);
        }
        // Comes last, once every parameter has its serializer and its modes.
        AMethode->CalculerDisposition();
    };
    // Each kind appears twice in its method, so a second value is read right after a first of the
    // same kind. Even indices are also passed by reference, odd ones are not.
    for (size_t k = 0; k < sortes.size(); ++k)
        decrire(info->GetMethode(3 + static_cast<int32_t>(k)), {sortes[k], sortes[k]},
                k % 2 ? MP_ENTRANT | MP_SORTANT : MP_ENTRANT | MP_SORTANT | MP_PAR_REFERENCE);
    decrire(info->GetMethode(info->NombreMethodes() - 1), sortes, MP_ENTRANT | MP_SORTANT);
    return Ref<IInfoServiceInvocable>(info.Get());
}

// The parameters of one call read with a description: in-parameters from the first for a
// request, out-parameters from the last for a reply (in-out mode for {in, out}), into
// containers released with the owning flag, as the receiving side does.
void LireAppel(TInfoMethodeServiceInvocable* AMethode, bool AReponse,
               TBinaryFormatter* AFormateur) {
    // Holds only the containers actually created. If a creation throws, the release loop follows
    // this vector's size and not the parameter count.
    std::vector<TConteneurParametre*> conteneurs;
    const int32_t n = AMethode->NombreParametres();
    try {
        for (int32_t i = 0; i < n; ++i)
            conteneurs.push_back(AMethode->Parametre(i)->CreerConteneur());
        // Takes the whole vector, so it comes after the last creation and before the first read.
        AMethode->CouplerConteneurs(conteneurs);
        for (int32_t k = 0; k < n; ++k) {
            // With three parameters, a request visits 0, 1, 2 and a reply 2, 1, 0.
            const int32_t i = AReponse ? n - 1 - k : k;
            TInfoParametreServiceInvocable* p = AMethode->Parametre(i);
            // A parameter that does not travel in this direction takes no bytes from the stream,
            // though it still has a container to release.
            if (!(p->GetModes() & (AReponse ? MP_SORTANT : MP_ENTRANT))) continue;
            p->Deserialiser(conteneurs[static_cast<size_t>(i)], AFormateur, TFSTout::Classe(),
                            AReponse && p->EstEntreeSortie());
        }
    } catch (const Exception&) {
    }
    // Outside the try block, so a read that fails halfway still releases its containers.
    for (size_t i = 0; i < conteneurs.size(); ++i)
        AMethode->Parametre(static_cast<int32_t>(i))->LibererConteneur(conteneurs[i], true);
}

// Writes a call of zeroed values: what a request or a reply of empty values holds.
TBytes AppelVide(TInfoMethodeServiceInvocable* AMethode, bool AReponse) {
    // Visits the parameters in the same order and with the same mode filter as LireAppel;
    // otherwise the seed's bytes would not line up with what is read.
    PFormateur f = Formateur({});
    const int32_t n = AMethode->NombreParametres();
    for (int32_t k = 0; k < n; ++k) {
        const int32_t i = AReponse ? n - 1 - k : k;
        TInfoParametreServiceInvocable* p = AMethode->Parametre(i);
        if (!(p->GetModes() & (AReponse ? MP_SORTANT : MP_ENTRANT))) continue;
        TConteneurParametre* c = p->CreerConteneur();
        p->Serialiser(c, f.get(), TFSTout::Classe(), false);
        p->LibererConteneur(c, true);
    }
    return static_cast<TBytesStream*>(f->GetFlux())->Bytes();
}

// Tests the bit of value 2: mode 0 gives TFSTout, mode 2 the generic V1 format. In call mode the
// same bit means a reply instead, and this function is not used.
TypeClasseFormatSerialisation FormatDe(uint8_t AMode) {
    return AMode & 2
               ? static_cast<TypeClasseFormatSerialisation>(TFSSerialisationGeneriqueV1::Classe())
               : TFSTout::Classe();
}

} // namespace

void InitialiserDescriptions() {
    plateforme::InitialiserModules({plateforme::ModulesPlateforme(), ModulesFoundation(),
                                    ModulesSerialization(), ModulesWindows(),
                                    ModulesCommunication()});
}

// Built once, on the first call rather than at program load, which lets InitialiserDescriptions
// run before it. Positions in this list are encoded in the seeds, so reordering it changes what
// existing seeds select.
const std::vector<Ref<IInfoServiceInvocable>>& DescriptionsLocales() {
    static const std::vector<Ref<IInfoServiceInvocable>> descriptions{
        SerialisationAuto::DecrireInterface<IFabriqueProgressionAsync>(),
        SerialisationAuto::DecrireInterface<IServiceASOptionsDynamiquesServeur>(),
        SerialisationAuto::DecrireInterface<IServiceASSecuriteHttp>(),
        ToutesSortes(),
    };
    return descriptions;
}

void LireEntreeDescriptions(const uint8_t* AOctets, size_t ATaille) {
    // Call mode needs a selection byte after the mode; description mode needs at least one byte to
    // read.
    if (ATaille < 2) return;
    const uint8_t mode = AOctets[0];
    const auto& locales = DescriptionsLocales();
    if (mode & 1) {
        const uint8_t choix = AOctets[1];
        // The top three bits choose the description and the low five the method. With 0x65, 3 % 4
        // gives ToutesSortes and 3 + 5 % 12 gives method 8. The modulo requires every local
        // description to have a method beyond index 2.
        IInfoServiceInvocable* locale = locales[(choix >> 5) % locales.size()].Get();
        TInfoMethodeServiceInvocable* methode =
            locale->GetMethode(3 + (choix & 31) % (locale->NombreMethodes() - 3));
        PFormateur f = Formateur(TBytes(AOctets + 2, AOctets + ATaille));
        LireAppel(methode, (mode & 2) != 0, f.get());
        return;
    }
    // This formatter stays in use to the end: once the description is read, its stream stands at
    // the first request.
    PFormateur f = Formateur(TBytes(AOctets + 1, AOctets + ATaille));
    Ref<IInfoServiceInvocable> recue(Creer<TInfoServiceInvocable>());
    try {
        // A refused description is an ordinary outcome and ends the input. Only Exception is
        // caught here; another type would leave the function.
        FormatDe(mode)->Deserialiser(recue.Get(), f.get());
    } catch (const Exception&) {
        return;
    }
    // What was read writes again, in every form.
    for (TypeClasseFormatSerialisation format :
         {static_cast<TypeClasseFormatSerialisation>(TFSTout::Classe()),
          static_cast<TypeClasseFormatSerialisation>(TFSSerialisationGeneriqueV1::Classe())}) {
        // A new formatter for each form, so a write that fails partway leaves nothing in the next
        // one. The output is dropped.
        PFormateur ecriture = Formateur({});
        try {
            format->Serialiser(recue.Get(), ecriture.get());
        } catch (const Exception&) {
        }
    }
    {
        std::unique_ptr<TFormateurXml, TLiberateur> trace(Creer<TFormateurXml>(nullptr, true));
        try {
            TFSPourTrace::Classe()->Serialiser(recue.Get(), trace.get());
        } catch (const Exception&) {
        }
    }
    for (const Ref<IInfoServiceInvocable>& locale : locales) {
        // Without a matching GUID there is nothing to compare with, and the remaining bytes are
        // not read.
        if (locale->GetGuidService() != recue->GetGuidService()) continue;
        try {
            DescriptionsRecues::VerifierDescriptionRecue(recue.Get(), locale.Get());
        } catch (const Exception&) {
            return;
        }
        // Accepted: a request follows, read with the description received.
        for (int32_t m = 3; m < recue->NombreMethodes(); ++m)
            LireAppel(recue->GetMethode(m), false, f.get());
    }
}

std::vector<TBytes> GrainesDescriptions() {
    std::vector<TBytes> graines;
    const auto& locales = DescriptionsLocales();
    for (size_t d = 0; d < locales.size(); ++d) {
        IInfoServiceInvocable* locale = locales[d].Get();
        for (uint8_t mode : {uint8_t{0}, uint8_t{2}}) {
            PFormateur f = Formateur({});
            FormatDe(mode)->Serialiser(locale, f.get());
            TBytes graine{mode};
            const TBytes description = static_cast<TBytesStream*>(f->GetFlux())->Bytes();
            graine.insert(graine.end(), description.begin(), description.end());
            // One empty request per method, in the order in which the reader consumes them after
            // accepting the description.
            for (int32_t m = 3; m < locale->NombreMethodes(); ++m) {
                const TBytes appel = AppelVide(locale->GetMethode(m), false);
                graine.insert(graine.end(), appel.begin(), appel.end());
            }
            graines.push_back(std::move(graine));
        }
        // The method has only five bits in the selection byte, hence the limit of 32. For
        // ToutesSortes, 12 methods in two directions give 24 call seeds.
        for (int32_t m = 3; m < locale->NombreMethodes() && m - 3 < 32; ++m)
            for (uint8_t mode : {uint8_t{1}, uint8_t{3}}) {
                // The inverse of the reader's decoding: description 3 and method 8 give 0x65. Mode
                // 1 marks a request and mode 3 a reply.
                TBytes graine{mode, static_cast<uint8_t>((d << 5) | static_cast<size_t>(m - 3))};
                const TBytes appel = AppelVide(locale->GetMethode(m), mode == 3);
                graine.insert(graine.end(), appel.begin(), appel.end());
                graines.push_back(std::move(graine));
            }
    }
    return graines;
}

} // namespace fuzz
