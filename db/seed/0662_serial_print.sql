-- The print kinds of serial printing and the kind of each delivered scenario.
INSERT IGNORE INTO rep_rodzaje_wydrukow (rodzaj, podrodzaj, nazwa) VALUES
  (1, 0, 'Faktury i korekty'),
  (2, 0, 'Dokumenty magazynowe'),
  (3, 0, 'Zamówienia'),
  (4, 0, 'Paragony fiskalne');

UPDATE rep_scenariusze SET rodzaj_wydruku = 1
 WHERE rodzaj_wydruku = 0 AND GUID IN ('STZTMGZM_FV', 'STZTMGZM_FV_ORG', 'STZTMGZM_FV_DEFAULT', 'STZTMGZM_KOREKTA');
UPDATE rep_scenariusze SET rodzaj_wydruku = 2 WHERE rodzaj_wydruku = 0 AND GUID = 'STZTMGZM_WZ';
UPDATE rep_scenariusze SET rodzaj_wydruku = 3 WHERE rodzaj_wydruku = 0 AND GUID = 'STZTMGZM_ZM';
UPDATE rep_scenariusze SET rodzaj_wydruku = 4
 WHERE rodzaj_wydruku = 0 AND GUID IN ('STPRN_PARAGON', 'STPRN_PARAGON_I_DOKUMENT');
