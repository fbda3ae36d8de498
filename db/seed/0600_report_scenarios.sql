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
