-- The demo firm's contract with its customer and one cost order charged to
-- it (its costs on 4-01 against 4-02).
INSERT IGNORE INTO zlec (GUID, Rodzaj, nr_zlecenia, opis, uwagi, kontrguid, kraj) VALUES
  ('{D2200000-0000-4000-8000-000000000001}', 1, 'KONTRAKT 2026/01', 'Dostawy na budowę hali',
   'Dostawy materiałów na budowę hali magazynowej', '{D1510000-0000-4000-8000-000000000001}', '');
INSERT IGNORE INTO zlec (GUID, Rodzaj, nr_zlecenia, opis, KontraktGUID, kontrguid, konto_zlecenia, konto_zlecenia_wn,
                         konto_przeciw, konto_przeciw_wn, stawka_godz) VALUES
  ('{D2200000-0000-4000-8000-000000000002}', 0, 'ZL/000001/2026', 'Montaż regałów', '{D2200000-0000-4000-8000-000000000001}',
   '{D1510000-0000-4000-8000-000000000001}', '*|4|01', 1, '*|4|02', 0, 65);
