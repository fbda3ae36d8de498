-- The print scenarios of the trade documents: an invoice (original and
-- copy, the copy printed in the same job as the first), a receipt, an order, and the
-- warehouse release; every group member may use them. Their templates are
-- delivered in the program's Reports folder.
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES
  ('STZTMGZM_FV.xml', 'STZTMGZM_FV.xml', 'PRN'),
  ('STZTMGZM_WZ.xml', 'STZTMGZM_WZ.xml', 'PRN'),
  ('STZTMGZM_ZM.xml', 'STZTMGZM_ZM.xml', 'PRN');

INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, MailSubject) VALUES
  ('STZTMGZM_FV', 'Faktura VAT (oryginał i kopia)', 'Faktura sprzedaży', 0, 'ALL', 'Faktura VAT'),
  ('STZTMGZM_FV_ORG', 'Faktura VAT (tylko oryginał)', 'Faktura sprzedaży', 0, 'ALL', 'Faktura VAT'),
  ('STZTMGZM_WZ', 'Wydanie zewnętrzne', 'Dokument magazynowy', 0, 'ALL', 'Wydanie zewnętrzne'),
  ('STZTMGZM_ZM', 'Zamówienie', 'Zamówienie od odbiorcy', 0, 'ALL', 'Zamówienie');

INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('STZTMGZM_FV', 1, 'STZTMGZM_FV.xml', 'Egzemplarz=ORYGINAŁ', 'FV', 'Oryginał', 1, 0, 1),
  ('STZTMGZM_FV', 2, 'STZTMGZM_FV.xml', 'Egzemplarz=KOPIA', 'FV', 'Kopia', 1, 1, 1),
  ('STZTMGZM_FV_ORG', 1, 'STZTMGZM_FV.xml', 'Egzemplarz=ORYGINAŁ', 'FV', 'Oryginał', 1, 0, 1),
  ('STZTMGZM_WZ', 1, 'STZTMGZM_WZ.xml', '', 'WZ', 'Wydanie', 1, 0, 1),
  ('STZTMGZM_ZM', 1, 'STZTMGZM_ZM.xml', '', 'ZM', 'Zamówienie', 1, 0, 1);

-- The invoice's group offers both invoice scenarios.
INSERT INTO rep_obj_links (typ, PresentGroup, Rodzaj, PodRodzaj, scenarioGUID, priorytet, ugrpGUID)
SELECT v.typ, v.grp, v.rodzaj, 0, v.sc, v.prio, 'ALL'
  FROM (SELECT 'STZTMGZM' AS typ, 'STZTMGZM_FV' AS grp, 0 AS rodzaj, 'STZTMGZM_FV' AS sc, 1 AS prio
        UNION ALL SELECT 'STZTMGZM', 'STZTMGZM_FV', 0, 'STZTMGZM_FV_ORG', 2) v
 WHERE NOT EXISTS (SELECT 1 FROM rep_obj_links l WHERE l.typ = v.typ AND l.PresentGroup = v.grp AND l.scenarioGUID = v.sc);

-- The scenarios printed through the program's own templates (no sections):
-- the invoice by the document's kind (a bill of kinds 2 and 4, a correction
-- of a correction kind), the correction, and the receipt scenarios, which
-- register the receipt on the fiscal printer first.
INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, MailSubject) VALUES
  ('STZTMGZM_FV_DEFAULT', 'Faktura VAT (szablon programu)', 'Dokument sprzedaży według rodzaju', 0, 'ALL', 'Faktura VAT'),
  ('STZTMGZM_KOREKTA', 'Faktura korygująca (szablon programu)', 'Korekta sprzedaży', 0, 'ALL', 'Faktura korygująca'),
  ('STPRN_PARAGON', 'Paragon fiskalny', 'Paragon na drukarce fiskalnej', 0, 'ALL', 'Paragon'),
  ('STPRN_PARAGON_I_DOKUMENT', 'Paragon fiskalny i dokument', 'Paragon na drukarce fiskalnej i dokument', 0, 'ALL',
   'Paragon');

-- The scenario of each sales kind when a print names none.
INSERT INTO rep_obj_links (typ, PresentGroup, Rodzaj, PodRodzaj, scenarioGUID, priorytet, ugrpGUID)
SELECT 'STZTMGZM', '', v.rodzaj, 0, v.sc, 1, 'ALL'
  FROM (SELECT 0 AS rodzaj, 'STPRN_PARAGON_I_DOKUMENT' AS sc UNION ALL SELECT 1, 'STZTMGZM_FV_DEFAULT'
        UNION ALL SELECT 2, 'STZTMGZM_FV_DEFAULT' UNION ALL SELECT 3, 'STZTMGZM_FV_DEFAULT'
        UNION ALL SELECT 4, 'STZTMGZM_FV_DEFAULT') v
 WHERE NOT EXISTS (SELECT 1 FROM rep_obj_links l WHERE l.typ = 'STZTMGZM' AND l.PresentGroup = ''
                   AND l.Rodzaj = v.rodzaj AND l.PodRodzaj = 0);
