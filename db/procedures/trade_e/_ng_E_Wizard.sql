CREATE OR REPLACE PROCEDURE _ng_E_Wizard(IN p_action VARCHAR(30), IN p_guid VARCHAR(38), IN p_int INT,
                                         IN p_mode VARCHAR(60), IN p5 VARCHAR(255), IN p6 VARCHAR(255),
                                         IN p7 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The new-document wizard of a new document's edit copy (mode p_mode):
  --   'Init.wizard': the document's record (ng_e_rec) starts anew for the
  --     mode; a correction or a realisation keeps the kind its caller gave
  --     the copy, a realisation also the order's counterparty;
  --   'Fill.ng_e_rec': the record of a receipt sold at once: kind 0, the
  --     main warehouse, PLN, no counterparty;
  --   'select.optypy': the groups of the kinds the mode offers (OpTyp, opis);
  --   'select.rodzaje' (p_int the group, -1 every group): the kinds (grupa,
  --     rodzaj, Nazwa, Opis, DefaultTymczasowa: -1 when the draft flag does
  --     not apply) with the page switches WP_RodzajTyp, WP_International,
  --     WP_Zalacznik, WP_MagFrom, WP_MagTo, WP_Kasy, WP_Kontrahent: 1 the
  --     page is asked, 2 not asked but its list's only row is written, 0
  --     neither;
  --     (a correction asks nothing: every switch 0);
  --   'select.rodzaje_typ' (p_int the kind): its types (rodzaj, Typ, nazwa,
  --     opis);
  --   'select.waluty': the foreign currencies (flag, idn, Symbol,
  --     NazwaWaluty, Opis);
  --   'select.magazyny' (p_int 0 issuing, 1 receiving): idnMagazynu, Opis;
  --   'select.kasy': the active cash desks (idn, Nazwakasy);
  --   'select.kontrahenci': the active counterparties not deleted (GUID,
  --     symbol, nazwa, nip, pesel, Blokujsprzedaz), by symbol.
  -- The warehouses and counterparties are the ones the user sees in their
  -- registers: a person logged on in this connection's session who is no
  -- administrator sees those of the user groups the person belongs to;
  -- the warehouse switches count only those, and a receipt sold at once
  -- takes the main one of them.
  -- The record is written only by the session that owns the copy.
BEGIN
  DECLARE v_mags, v_kasy INT DEFAULT 0;
  DECLARE v_kind INT DEFAULT NULL;
  DECLARE v_main INT DEFAULT NULL;
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_all_mags INT DEFAULT v_person IS NULL
    OR EXISTS (SELECT 1 FROM @AUTH@.osoby WHERE GUID = v_person AND Administrator <> 0);
  IF p_mode IS NULL OR p_mode NOT IN ('STZTMG', 'Short.Paragon', 'KOREKTA', 'KANCELARIA', 'ZM', 'Realizacja.ZM.Edit',
                                      'Realizacja.ZM.cTRANS_MM_FROMZamowienia', 'CLONE.AS.ZAM.FROM.OFERTA') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_ng_E_Wizard: nieznany tryb kreatora.';
  END IF;
  SELECT COUNT(*) INTO v_mags FROM @AUTH@.Magazyny m WHERE m.Status = 0
     AND (v_all_mags OR m.ugrpguid IN (SELECT g.grupaGUID FROM @AUTH@.grupy_osob g WHERE g.osobaGUID = v_person));
  SELECT COUNT(*) INTO v_kasy FROM @AUTH@.kasy WHERE nieaktywna = 0;
  IF p_action IN ('Init.wizard', 'Fill.ng_e_rec') THEN
    CALL _ng_e_own(p_guid, '');
    SELECT rodzaj INTO v_kind FROM @AUTH@.opng_e WHERE GUID = p_guid;
    INSERT IGNORE INTO @AUTH@.ng_e_rec (GUID, handle_oper) VALUES (p_guid, 'INSERT');
    IF p_action = 'Init.wizard' THEN
      UPDATE @AUTH@.ng_e_rec
         SET rodzaj = IF(p_mode IN ('KOREKTA', 'Realizacja.ZM.Edit'), IFNULL(v_kind, -1), -1), rodzaj_typ = 0,
             OpTyp = -1, i_kontrGUID = IF(p_mode LIKE 'Realizacja.ZM.%', i_kontrGUID, ''), i_waluta = 0, i_magazyn1_kasa = -1, i_magazyn2 = -1, i_fvrudowz = 0,
             i_tymczasowa = 0, i_calc_ver = ''
       WHERE GUID = p_guid;
    ELSE
      SELECT m.IdnMagazynu INTO v_main FROM @AUTH@.Magazyny m
       WHERE m.Status = 0 AND (v_all_mags OR m.ugrpguid IN (SELECT g.grupaGUID FROM @AUTH@.grupy_osob g WHERE g.osobaGUID = v_person))
       ORDER BY m.primarymag DESC, m.IdnMagazynu LIMIT 1;
      UPDATE @AUTH@.ng_e_rec
         SET rodzaj = 0, rodzaj_typ = 0, OpTyp = 0, i_kontrGUID = '', i_waluta = 0,
             i_magazyn1_kasa = IFNULL(v_main, -1), i_magazyn2 = -1, i_fvrudowz = 0, i_tymczasowa = 0
       WHERE GUID = p_guid;
    END IF;
  ELSEIF p_action IN ('select.optypy', 'select.rodzaje') THEN
    IF p_mode IN ('KOREKTA', 'Realizacja.ZM.Edit') THEN
      SELECT rodzaj INTO v_kind FROM @AUTH@.opng_e WHERE GUID = p_guid AND _ng_e_mine(p_guid);
    END IF;
    DROP TEMPORARY TABLE IF EXISTS @AUTH@._ng_e_wizard_kinds;
    CREATE TEMPORARY TABLE @AUTH@._ng_e_wizard_kinds ENGINE=MEMORY AS
      SELECT d.grupa, d.rodzaj, d.nazwa AS Nazwa, d.opis AS Opis,
             IF(d.grupa IN (0, 1, 2, 3, 4), 0, -1) AS DefaultTymczasowa,
             IF(EXISTS (SELECT 1 FROM @AUTH@.operdoc_typy t WHERE t.rodzaj = d.rodzaj AND t.disabled = 0), 1, 0)
               AS WP_RodzajTyp,
             IF(d.grupa IN (0, 1, 3, 4), 1, 0) AS WP_International,
             IF(d.rodzaj IN (1, 5), 1, 0) AS WP_Zalacznik,
             IF(k.kierunek_mag IN (1, 2) AND d.grupa <> 6, IF(v_mags > 1 OR k.kierunek_mag = 1, 1, 2), 0) AS WP_MagFrom,
             IF(k.kierunek_mag IN (0, 1) AND d.grupa <> 6, IF(v_mags > 1 OR k.kierunek_mag = 1, 1, 2), 0) AS WP_MagTo,
             IF(d.grupa = 6, IF(v_kasy > 1, 1, 2), 0) AS WP_Kasy,
             IF(d.grupa IN (0, 1, 3, 4, 6) AND d.rodzaj <> 0 OR d.rodzaj IN (10, 12, 16, 17), 1, 0) AS WP_Kontrahent
        FROM @AUTH@.operdoc d JOIN @AUTH@._ng_e_kinds k ON k.rodzaj = d.rodzaj
       WHERE d.valid = 1
         AND CASE
               WHEN p_mode IN ('KOREKTA', 'Realizacja.ZM.Edit') THEN d.rodzaj = v_kind
               WHEN p_mode IN ('ZM', 'CLONE.AS.ZAM.FROM.OFERTA') THEN k.kierunek_mag = 3
               WHEN p_mode = 'Realizacja.ZM.cTRANS_MM_FROMZamowienia' THEN d.rodzaj = 9
               WHEN p_mode = 'Short.Paragon' THEN d.rodzaj = 0
               ELSE d.grupa IN (0, 1, 2, 3, 4) AND k.kierunek_mag <> 3 AND d.rodzaj NOT IN (3, 4, 7, 8, 14, 15, 16, 17, 18, 19)
             END;
    IF p_mode = 'KOREKTA' THEN
      -- A correction takes its counterparty, currency and warehouses from
      -- the corrected document: nothing to ask.
      UPDATE @AUTH@._ng_e_wizard_kinds
         SET WP_RodzajTyp = 0, WP_International = 0, WP_Zalacznik = 0, WP_MagFrom = 0, WP_MagTo = 0, WP_Kasy = 0,
             WP_Kontrahent = 0;
    END IF;
    IF p_action = 'select.optypy' THEN
      SELECT DISTINCT grupa AS OpTyp,
             CASE grupa WHEN 0 THEN 'Sprzedaż towarów i usług' WHEN 1 THEN 'Zakup towarów i usług'
                        WHEN 2 THEN 'Operacja magazynowa' WHEN 3 THEN 'Sprzedaż inna' WHEN 4 THEN 'Zakup pozostały'
                        WHEN 5 THEN 'Dowód wewnętrzny' ELSE 'Inne' END AS opis
        FROM @AUTH@._ng_e_wizard_kinds ORDER BY grupa;
    ELSE
      SELECT * FROM @AUTH@._ng_e_wizard_kinds WHERE p_int < 0 OR grupa = p_int ORDER BY rodzaj;
    END IF;
    DROP TEMPORARY TABLE IF EXISTS @AUTH@._ng_e_wizard_kinds;
  ELSEIF p_action = 'select.rodzaje_typ' THEN
    SELECT t.rodzaj, t.typ AS Typ, t.nazwa, t.opis FROM @AUTH@.operdoc_typy t
     WHERE t.rodzaj = p_int AND t.disabled = 0 ORDER BY t.typ;
  ELSEIF p_action = 'select.waluty' THEN
    SELECT w.Flaga AS flag, w.IDN AS idn, w.Symbol, w.NazwaWaluty, w.Opis FROM @AUTH@.waluty w
     WHERE w.IDN <> 0 ORDER BY w.IDN;
  ELSEIF p_action = 'select.magazyny' THEN
    SELECT m.IdnMagazynu AS idnMagazynu, m.Opis FROM @AUTH@.Magazyny m
     WHERE m.Status = 0 AND (v_all_mags OR m.ugrpguid IN (SELECT g.grupaGUID FROM @AUTH@.grupy_osob g WHERE g.osobaGUID = v_person))
     ORDER BY m.primarymag DESC, m.IdnMagazynu;
  ELSEIF p_action = 'select.kontrahenci' THEN
    SELECT k.GUID, k.symbol, k.nazwa, k.nip, k.pesel, k.Blokujsprzedaz FROM @AUTH@.kontrah k
     WHERE k.status = 0 AND k.deleted = 0
       AND (v_all_mags OR k.ugrpGUID IN (SELECT g.grupaGUID FROM @AUTH@.grupy_osob g WHERE g.osobaGUID = v_person))
     ORDER BY k.symbol;
  ELSEIF p_action = 'select.kasy' THEN
    SELECT k.idn, k.nazwakasy AS Nazwakasy FROM @AUTH@.kasy k WHERE k.nieaktywna = 0 ORDER BY k.idn;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_ng_E_Wizard: nieznana akcja.';
  END IF;
END
