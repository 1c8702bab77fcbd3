#pragma once
// Events signalled at a period from one thread of the process's own, so that a waiting thread
// wakes at least that often without a time limit on each of its own waits: a limit arms a
// kernel timer at every sleep, which a busy thread pays once per message.
//
//   plateforme::InscrireReveilPeriodique(&evenement, 60000); // signalled every minute
//   ...
//   plateforme::RetirerReveilPeriodique(&evenement);         // never signalled after this
//
// The first signal comes one period after the inscription. The thread is started at the first
// inscription and lives as long as the process.

#include <cstdint>

namespace plateforme {

class TEvenement;

// AEvenement is signalled every APeriodeMs (at least 1) until it is withdrawn; inscribed again,
// it takes the new period from now.
void InscrireReveilPeriodique(TEvenement* AEvenement, uint32_t APeriodeMs);
// Once it returns, AEvenement is no longer signalled (it may then be destroyed); an event not
// inscribed is ignored.
void RetirerReveilPeriodique(TEvenement* AEvenement) noexcept;

} // namespace plateforme
