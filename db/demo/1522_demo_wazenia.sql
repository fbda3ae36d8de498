-- A demo trip on the road scale with two weighings of the group "Wszyscy":
-- one ended (its sheet prints from the weighing lists), one
-- awaiting its second weight.
INSERT INTO crm_commisions (GUID, temat)
  SELECT '{D1522000-0000-4000-8000-000000000001}', 'Dostawa kruszywa' FROM DUAL
   WHERE NOT EXISTS (SELECT 1 FROM crm_commisions WHERE GUID = '{D1522000-0000-4000-8000-000000000001}');
INSERT IGNORE INTO crm_spedycje (commisionGUID, nrwewn, DataWyjazdu, nr_rej, kierowca_info, ugrpguid) VALUES
  ('{D1522000-0000-4000-8000-000000000001}', 'W/1/2026', '2026-03-05 07:30:00', 'TAR 4521K', 'Jan Kowalczyk', 'ALL');
INSERT INTO wazenia_po (FId, KontrGUID, State, Towar, W1, W1_AT, W2, W2_AT, ugrpguid)
  SELECT '{D1522000-0000-4000-8000-000000000001}', IFNULL((SELECT GUID FROM kontrah ORDER BY idn LIMIT 1), ''),
         v.st, v.towar, v.w1, v.t1, v.w2, v.t2, 'ALL'
    FROM (SELECT 'END' AS st, 'Piasek płukany 0-2' AS towar, 14.220 AS w1, '2026-03-05 07:40:00' AS t1,
                 39.560 AS w2, '2026-03-05 08:55:00' AS t2
          UNION ALL SELECT 'W1', 'Żwir 8-16', 13.980, '2026-03-05 09:10:00', 0, NULL) v
   WHERE NOT EXISTS (SELECT 1 FROM wazenia_po WHERE FId = '{D1522000-0000-4000-8000-000000000001}');
