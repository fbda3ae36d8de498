CREATE OR REPLACE PROCEDURE e_dekl_vat27_tools(IN p_action VARCHAR(60), IN p_rok VARCHAR(10), IN p_miesiac VARCHAR(10),
                                               IN p_guid VARCHAR(38), INOUT p_content LONGTEXT CHARACTER SET utf8mb4,
                                               IN p_a VARCHAR(10), IN p_b VARCHAR(10))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The VAT-27 (the domestic summary of supplies whose buyer settles the
  -- tax) of the server:
  --  'vat27.rec.insert' (p_a the purpose 1 first filing / 2 correction, p_b
  --    the settlement 1 monthly / 2 quarterly): makes the declaration p_guid
  --    for the period and works out its rows;
  --  'vat27.data.calc': works the rows of the declaration p_guid out again
  --    from the period's documents, a correction keeping the marks of the
  --    rows that stay;
  --  'vat27.poz.mark' (p_guid a row, p_a 1 / 0): a correction's row marked
  --    as changed or not.
  -- The rows: sales of kinds with a VAT register to domestic buyers, their
  -- reverse-charge amount (the VAT table's column 14) summed per part
  -- (2 services: documents marked USL, 1 goods otherwise) and buyer's NIP.
  -- A definition in force for the period (zelto_dekl_vat27_def, the latest
  -- from its first day) keeps the documents of its registers only (the
  -- document's own register, else its kind's); one without positions goes
  -- to the part whose registers hold its register (services when only the
  -- services' do). A definition naming no register takes every register.
  -- Refusals are Polish errors; each call whole or absent (its own
  -- transaction, or a savepoint in the caller's).
BEGIN
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE v_rok INT;
  DECLARE v_mies INT;
  DECLARE v_kind INT;
  DECLARE v_cel INT;
  DECLARE v_od DATE;
  DECLARE v_do DATE;
  DECLARE v_def INT DEFAULT 0;
  DECLARE v_has_def INT DEFAULT 0;
  DECLARE v_t1 INT DEFAULT 0;
  DECLARE v_t2 INT DEFAULT 0;
  DECLARE v_u1 INT DEFAULT 0;
  DECLARE v_u2 INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT e_dekl_vat27_sp;
    END IF;
    DROP TEMPORARY TABLE IF EXISTS t_vat27_rows;
    RESIGNAL;
  END;
  IF _sys_program_account() AND _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;

  IF p_action = 'vat27.poz.mark' THEN
    IF NOT EXISTS (SELECT 1 FROM @AUTH@.zelto_dekl_vat27_poz p JOIN @AUTH@.zelto_dekl_vat27 v ON v.GUID = p.deklGUID
                    WHERE p.GUID = p_guid AND v.deleted = 0 AND v.CelZlozenia = 2) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zmianę danych zaznacza się tylko w wierszu korekty deklaracji VAT-27.';
    END IF;
    UPDATE @AUTH@.zelto_dekl_vat27_poz SET zmiana = IF(p_a = '1', 1, 0) WHERE GUID = p_guid;

  ELSEIF p_action IN ('vat27.rec.insert', 'vat27.data.calc') THEN
    IF p_action = 'vat27.rec.insert' THEN
      SET v_rok = CAST(p_rok AS SIGNED), v_mies = CAST(p_miesiac AS SIGNED), v_cel = CAST(NULLIF(p_a, '') AS SIGNED),
          v_kind = IFNULL(CAST(NULLIF(p_b, '') AS SIGNED), 1);
      IF IFNULL(p_guid, '') = '' OR IFNULL(v_rok, 0) NOT BETWEEN 2013 AND 2100 OR IFNULL(v_cel, 0) NOT IN (1, 2)
         OR v_kind NOT IN (1, 2) OR IFNULL(v_mies, 0) NOT BETWEEN 1 AND IF(v_kind = 2, 4, 12) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny okres lub cel deklaracji VAT-27.';
      END IF;
      IF v_cel = 1 AND EXISTS (SELECT 1 FROM @AUTH@.zelto_dekl_vat27
                                WHERE rok = v_rok AND miesiac = v_mies AND CelZlozenia = 1 AND deleted = 0) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Deklaracja za ten miesiąc już istnieje';
      END IF;
    ELSEIF NOT EXISTS (SELECT 1 FROM @AUTH@.zelto_dekl_vat27 WHERE GUID = p_guid AND deleted = 0) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej deklaracji VAT-27.';
    END IF;
    IF v_own THEN START TRANSACTION; ELSE SAVEPOINT e_dekl_vat27_sp; END IF;
    SET v_started = 1;
    IF p_action = 'vat27.rec.insert' THEN
      SET v_od = IF(v_kind = 2, MAKEDATE(v_rok, 1) + INTERVAL (3 * v_mies - 3) MONTH, MAKEDATE(v_rok, 1) + INTERVAL (v_mies - 1) MONTH);
      SELECT owner_doc_id INTO v_def FROM @AUTH@.e_doc_def
       WHERE doc_type = 'VAT-27' AND DateFrom <= v_od ORDER BY DateFrom DESC LIMIT 1;
      BEGIN
        DECLARE EXIT HANDLER FOR 1062
          SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Deklaracja za ten miesiąc już istnieje';
        INSERT INTO @AUTH@.zelto_dekl_vat27 (GUID, rok, miesiac, RodzajDekl, CelZlozenia, LastUpdate, e_Doc_Def_ID,
                                            data_wypelnienia)
        VALUES (p_guid, v_rok, v_mies, v_kind, v_cel, _sys_now(), IFNULL(v_def, 0), DATE(_sys_now()));
      END;
    END IF;
    -- The header held for the rest of the call: two calculations of one
    -- declaration take turns.
    SELECT rok, miesiac, RodzajDekl, CelZlozenia INTO v_rok, v_mies, v_kind, v_cel
      FROM @AUTH@.zelto_dekl_vat27 WHERE GUID = p_guid FOR UPDATE;
    SET v_od = IF(v_kind = 2, MAKEDATE(v_rok, 1) + INTERVAL (3 * v_mies - 3) MONTH, MAKEDATE(v_rok, 1) + INTERVAL (v_mies - 1) MONTH);
    SET v_do = v_od + INTERVAL IF(v_kind = 2, 3, 1) MONTH - INTERVAL 1 DAY;
    SELECT RV_id_T1 <> 0 OR RV_id_T2 <> 0 OR RV_id_U1 <> 0 OR RV_id_U2 <> 0, RV_id_T1, RV_id_T2, RV_id_U1, RV_id_U2
      INTO v_has_def, v_t1, v_t2, v_u1, v_u2
      FROM @AUTH@.zelto_dekl_vat27_def WHERE DateFrom <= v_od ORDER BY DateFrom DESC, GUID LIMIT 1;
    DROP TEMPORARY TABLE IF EXISTS t_vat27_rows;
    CREATE TEMPORARY TABLE t_vat27_rows (
      grupa INT NOT NULL, nazwa VARCHAR(200) NOT NULL, nip VARCHAR(20) NOT NULL, kwota DECIMAL(15,2) NOT NULL,
      zmiana INT NOT NULL DEFAULT 0, PRIMARY KEY (grupa, nip)
    ) DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT INTO t_vat27_rows (grupa, nazwa, nip, kwota)
    SELECT x.grupa, LEFT(MAX(x.nazwa), 200), x.nip, SUM(x.kwota)
      FROM (SELECT CASE
                     WHEN v_has_def = 0 OR EXISTS (SELECT 1 FROM @AUTH@.oppo p WHERE p.GUIDNg = o.GUID AND p.deleted = 0)
                       THEN IF(FIND_IN_SET('USL', REPLACE(o.jpkflags, ' ', '')) > 0, 2, 1)
                     WHEN IF(o.RV_Id <> 0, o.RV_Id, d.RV_Id) IN (v_t1, v_t2) THEN 1
                     ELSE 2 END AS grupa,
                   IFNULL(o.KontrNazwa, '') AS nazwa,
                   LEFT(REGEXP_REPLACE(IF(UPPER(LEFT(o.Kontrnip, 2)) = 'PL', SUBSTRING(o.Kontrnip, 3), o.Kontrnip), '[^0-9]', ''), 20)
                     AS nip,
                   o.tabwartnetto14 AS kwota
              FROM @AUTH@.opng o JOIN @AUTH@.operdoc d ON d.rodzaj = o.rodzaj AND d.RV_Id <> 0 AND d.grupa = 0
             WHERE o.deleted = 0 AND o.tymczasowa = 0 AND o.tabwartnetto14 <> 0
               AND (v_has_def = 0 OR IF(o.RV_Id <> 0, o.RV_Id, d.RV_Id) IN (NULLIF(v_t1, 0), NULLIF(v_t2, 0),
                                                                            NULLIF(v_u1, 0), NULLIF(v_u2, 0)))
               AND IFNULL(o.data_vat, IFNULL(o.datasprzed, o.datawystaw)) BETWEEN v_od AND v_do
               AND NOT (UPPER(LEFT(IFNULL(o.Kontrnip, ''), 2)) REGEXP '^[A-Z]{2}$' AND UPPER(LEFT(o.Kontrnip, 2)) <> 'PL')) x
     GROUP BY x.grupa, x.nip
    HAVING SUM(x.kwota) <> 0;
    IF v_cel = 2 THEN
      UPDATE t_vat27_rows t JOIN @AUTH@.zelto_dekl_vat27_poz p ON p.deklGUID = p_guid AND p.grupa = t.grupa AND p.kontrNIP = t.nip
         SET t.zmiana = p.zmiana;
    END IF;
    DELETE FROM @AUTH@.zelto_dekl_vat27_poz WHERE deklGUID = p_guid;
    INSERT INTO @AUTH@.zelto_dekl_vat27_poz (GUID, deklGUID, grupa, kontrNazwa, kontrNIP, kwota, zmiana)
    SELECT CONCAT('{', UPPER(UUID()), '}'), p_guid, grupa, nazwa, nip, kwota, zmiana FROM t_vat27_rows;
    DROP TEMPORARY TABLE t_vat27_rows;
    UPDATE @AUTH@.zelto_dekl_vat27 SET LastUpdate = _sys_now() WHERE GUID = p_guid;
    IF v_own THEN COMMIT; END IF;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja e_dekl_vat27_tools.';
  END IF;
END
