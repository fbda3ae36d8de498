-- The orders register's printouts: the order, its pro forma invoice, the
-- fax form and the packages list, one section each over the program's own
-- templates, served by the orders' presenter ("ZM").
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES
  ('R_Zamowienie.xml', 'R_Zamowienie.xml', 'PRN'),
  ('R_ZamTelefax.xml', 'R_ZamTelefax.xml', 'PRN'),
  ('R_ZamPaczki.xml', 'R_ZamPaczki.xml', 'PRN');

INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID, MailSubject, Prezenter) VALUES
  ('STZTMGZM_ZAMOWIENIE', 'Zamówienie z cenami', 'Zamówienie z cenami i wartościami', 0, 'ALL', 'Zamówienie', 'ZM'),
  ('STZTMGZM_PROFORMA', 'Faktura proforma', 'Faktura proforma do zamówienia', 0, 'ALL', 'Faktura proforma', 'ZM'),
  ('STZTMGZM_TELEFAX', 'Dokument faksowy', 'Zamówienie w postaci faksu', 0, 'ALL', 'Zamówienie', 'ZM'),
  ('STZTMGZM_ZAM_PACZKI', 'Paczki', 'Zestawienie paczek zamówienia', 0, 'ALL', 'Paczki', 'ZM');

INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('STZTMGZM_ZAMOWIENIE', 1, 'R_Zamowienie.xml', '', 'ZM', 'Zamówienie', 1, 0, 1),
  ('STZTMGZM_PROFORMA', 1, 'R_Zamowienie.xml', 'Tytul=Faktura proforma', 'PROF', 'Faktura proforma', 1, 0, 1),
  ('STZTMGZM_TELEFAX', 1, 'R_ZamTelefax.xml', '', 'FAX', 'Faks', 1, 0, 1),
  ('STZTMGZM_ZAM_PACZKI', 1, 'R_ZamPaczki.xml', '', 'PACZ', 'Paczki', 1, 0, 1);

-- The orders' kinds print their order by default (also in the serial print
-- of the checked orders).
UPDATE rep_scenariusze SET rodzaj_wydruku = 3 WHERE rodzaj_wydruku = 0
   AND GUID IN ('STZTMGZM_ZAMOWIENIE', 'STZTMGZM_PROFORMA', 'STZTMGZM_TELEFAX', 'STZTMGZM_ZAM_PACZKI');
INSERT INTO rep_obj_links (typ, PresentGroup, Rodzaj, PodRodzaj, scenarioGUID, priorytet, ugrpGUID)
SELECT 'STZTMGZM', '', k.rodzaj, 0, s.sc, s.prio, 'ALL'
  FROM (SELECT 27 AS rodzaj UNION ALL SELECT 28 UNION ALL SELECT 52 UNION ALL SELECT 73 UNION ALL SELECT 74
        UNION ALL SELECT 87 UNION ALL SELECT 91 UNION ALL SELECT 109) k
  JOIN (SELECT 'STZTMGZM_ZAMOWIENIE' AS sc, 1 AS prio) s
 WHERE NOT EXISTS (SELECT 1 FROM rep_obj_links l WHERE l.typ = 'STZTMGZM' AND l.PresentGroup = ''
                   AND l.Rodzaj = k.rodzaj AND l.scenarioGUID = s.sc);
