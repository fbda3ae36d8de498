#pragma once
// The profit statements' node: 2030 "Sprzedaż wg..." opens the statement's
// window (TFSprzedZysk::ShowStatement). Called once at start-up.
void RegisterTradeProfitWindows();
