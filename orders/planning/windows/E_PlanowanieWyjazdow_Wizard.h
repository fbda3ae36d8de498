#pragma once
// The trip planning wizard "Planowanie wyjazdu", started from the orders
// register's "Dyspozytor - wyjazdy".

#include <QString>

// Runs the trip planning for the text (the first call argument; empty from
// the orders register); Execute's answer.
bool ShowTripPlanningWizard(const QString &Text);
