/*
 * Carries a service call from its caller to a proxy list and back inside one process. Invoquer
 * records the request and options, hands them to the reception list through one of two entry
 * points, then alters the reply if asked and records it. An Exception raised on the way is written
 * to bytes and raised again from them, so the caller meets only what survives serialisation.
 */
#include "tests/communication/BoucleServices.h"

#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Flux.h"
#include "serialization/formats/ContexteSerialisation.h"
#include "serialization/formats/ExceptionSerialisable.h"
#include "serialization/formatters/BinaryFormatter.h"

namespace essais {

KT_DEFINIR_CLASSE(TInvocateurBoucle, TObjetInterfacable, IInvocateurService)

TInvocateurBoucle::TInvocateurBoucle(TListeProxiesServicesInvocables* AReception)
    : TObjetInterfacable(true), FReception(AReception),
      FContexte(Creer<TContexteSerialisation>(nullptr)) {}

Ref<IContexteSerialisation> TInvocateurBoucle::GetContexteSerialisation() {
    return FContexte;
}

void TInvocateurBoucle::Invoquer(TBytes& AReponse, const TGUID& AGuidService,
                                 int32_t AIndiceMethode, TBytes& ARequete, uint32_t AOptions,
                                 bool) {
    // Recorded before the call, so both stay readable when it raises; DernieresOptions leaves out
    // OptionsAjoutees.
    DerniereRequete = ARequete;
    DernieresOptions = AOptions;
    TBytes exception;
    try {
        if (Prendre) {
            // The answer comes behind its room, which the send path's headers would take.
            RequeteApres = ARequete;
            AReponse = FReception->InvoquerServiceAPrendre(
                AGuidService, AIndiceMethode, RequeteApres, KReserveTest, {}, nullptr,
                FContexte.Get(), AOptions | OptionsAjoutees);
            // A reply of 40 bytes loses its first 37 and keeps 3. A shorter one would send the
            // erase past its end, so it raises here and takes the same serialised path as a
            // service's exception.
            if (AReponse.size() < KReserveTest) throw Exception(u"réserve absente");
            AReponse.erase(AReponse.begin(), AReponse.begin() + KReserveTest);
        } else
            AReponse =
                FReception->InvoquerService(AGuidService, AIndiceMethode, ARequete, {}, nullptr,
                                            FContexte.Get(), AOptions | OptionsAjoutees);
        if (AlterationReponse) AlterationReponse(AReponse);
        DerniereReponse = AReponse;
        return;
    } catch (const Exception& e) {
        auto* flux = Creer<TBytesStream>();
        auto* f = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
        ExceptionSerialisable::EcrireException(f, e);
        exception = flux->Bytes();
        f->Free();
    }
    auto* f = Creer<TBinaryFormatter>(TEncoding::UTF8(), Creer<TBytesStream>(exception), true);
    // Frees the formatter during unwinding, since an exception from LeverExceptionLue would skip a
    // plain call placed after it.
    struct TLiberer {
        TBinaryFormatter* F;
        ~TLiberer() { F->Free(); }
    } liberer{f};
    ExceptionSerialisable::LeverExceptionLue(f);
}

} // namespace essais
