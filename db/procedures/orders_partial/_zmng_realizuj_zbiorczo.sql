CREATE OR REPLACE PROCEDURE _zmng_realizuj_zbiorczo(IN p_action VARCHAR(100), IN p_order VARCHAR(38), IN p_params TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The collective edit and realisation of order lines, over this
  -- session's temporary tables t_GUI_WE_zmpo (the lines as offered) and
  -- t_GUI_WE_zmpo_EDIT (what the program shows and changes):
  --   'WIZ.B.WE.INIT.`t_GUI_WE_zmpo`<-N.IdnNg': both tables made anew with
  --     the lines of the open orders (neither realised, cancelled nor
  --     closed) that the session's person sees, of the order p_order's side
  --     (customers' 27/52, suppliers' 28/74, internal 91) and counterparty
  --     (an internal order: its two warehouses). p_params "typ=REAL&": the
  --     lines with something left to realise, those of p_order ticked (Tag
  --     1); a line of a draft, of an order open in an editor, in another
  --     currency or of another warehouse than p_order is wrong (IsWrong 1,
  --     the reason in ExtFlags_Inf) and may not be realised. "typ=EDIT&":
  --     every line of those orders;
  --   'WIZ.B.WE.UPDATE.`zmpo`<-`t_GUI_WE_zmpo_EDIT`': the edited columns
  --     (the dates, the serial numbers' list, the shift number, the four
  --     info texts, the comment) of each row written into its line, under
  --     the order's change right (the lines' guard), whole or nothing,
  --     refused while an editor holds one of the orders;
  --   'WIZ.B.WE.Realizuj.`t_GUI_WE_zmpo_EDIT`': the ticked rows (their keys
  --     only; everything else is judged again from the lines) become one new
  --     document, saved with its number (p_params "rodzaj=&
  --     Typ_Przepisania_Cen=&AutoNum=1&": the kind the wizard chose, which
  --     must be the orders' side's, the price-copy mode); its GUID in
  --     @_IdnOper. The first ticked line's order gives the header; every
  --     ticked line must be one the INIT would offer as not wrong for it.
  --     A refusal leaves nothing behind.
  -- Internal: called by _zmng_Realizuj.
proc: BEGIN
  DECLARE v_found, v_rodzaj, v_mag, v_magwys, v_waluta, v_kind, v_doc_kind, v_mode INT DEFAULT 0;
  DECLARE v_kontr VARCHAR(38) DEFAULT '';
  DECLARE v_lead, v_bad VARCHAR(38) DEFAULT NULL;
  DECLARE v_text VARCHAR(500) DEFAULT NULL;
  DECLARE v_guid VARCHAR(38) DEFAULT NULL;
  DECLARE v_line, v_line_order VARCHAR(38);
  DECLARE v_pos VARCHAR(38);
  DECLARE v_done TINYINT DEFAULT 0;
  DECLARE v_try INT DEFAULT 0;
  DECLARE v_victim TINYINT DEFAULT 0;
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();

  -- The rights of the two dialogs, judged here for every step.
  IF (p_action = 'WIZ.B.WE.UPDATE.`zmpo`<-`t_GUI_WE_zmpo_EDIT`'
      OR (p_action LIKE 'WIZ.B.WE.INIT.%' AND IFNULL(_towr_param(p_params, 'typ'), '') = 'EDIT'))
     AND _sys_right_level('ZM_EDYCJA_ZM_ZBIORCZO') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do wykonania tej czynności\rUprawnienie: ZM_EDYCJA_ZM_ZBIORCZO';
  END IF;
  IF (p_action = 'WIZ.B.WE.Realizuj.`t_GUI_WE_zmpo_EDIT`'
      OR (p_action LIKE 'WIZ.B.WE.INIT.%' AND IFNULL(_towr_param(p_params, 'typ'), '') <> 'EDIT'))
     AND _sys_right_level('ZM_REALIZUJ_ZM_ZBIORCZO') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do wykonania tej czynności\rUprawnienie: ZM_REALIZUJ_ZM_ZBIORCZO';
  END IF;

  IF p_action = 'WIZ.B.WE.INIT.`t_GUI_WE_zmpo`<-N.IdnNg' THEN
    SELECT 1, rodzaj, kontrGUID, idnmagazyn, magazynwys, waluta INTO v_found, v_rodzaj, v_kontr, v_mag, v_magwys, v_waluta
      FROM @AUTH@.zmng n WHERE n.GUID = IFNULL(p_order, '')
       AND (n.ugrpGUID = '' OR _opng_rejestr_widzi(v_person, n.ugrpGUID) = 1) LIMIT 1;
    IF v_found = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego zamówienia albo nie masz do niego dostępu.';
    END IF;
    IF v_rodzaj NOT IN (27, 52, 28, 74, 91) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tego rodzaju zamówienia nie realizuje się dokumentem handlowym.';
    END IF;
    DROP TEMPORARY TABLE IF EXISTS t_GUI_WE_zmpo_EDIT;
    DROP TEMPORARY TABLE IF EXISTS t_GUI_WE_zmpo;
    CREATE TEMPORARY TABLE t_GUI_WE_zmpo (
      idn INT NOT NULL DEFAULT 0, idnNg VARCHAR(38) NOT NULL DEFAULT '', GUID VARCHAR(38) NOT NULL,
      Tag INT NOT NULL DEFAULT 0, Nrzamw VARCHAR(30) NOT NULL DEFAULT '', nrzamwkontr VARCHAR(120) NOT NULL DEFAULT '',
      TerminRealizacji DATE NULL, data_dod_1 DATETIME NULL, data_dod_2 DATETIME NULL, data_dod_3 DATETIME NULL,
      TowrSymb VARCHAR(150) NOT NULL DEFAULT '', towrnazwa VARCHAR(150) NOT NULL DEFAULT '', nrseryjny_lista TEXT NULL,
      nr_zmiany VARCHAR(50) NOT NULL DEFAULT '', info VARCHAR(100) NOT NULL DEFAULT '',
      info2 VARCHAR(255) NOT NULL DEFAULT '', info3 VARCHAR(255) NOT NULL DEFAULT '', info4 VARCHAR(255) NOT NULL DEFAULT '',
      zamowiono DOUBLE NOT NULL DEFAULT 0, IloscInf VARCHAR(256) NOT NULL DEFAULT '', ilosc DOUBLE NOT NULL DEFAULT 0,
      Zrealizowano DOUBLE NOT NULL DEFAULT 0, WartNet DOUBLE NOT NULL DEFAULT 0, WartNetStr VARCHAR(61) NOT NULL DEFAULT '',
      Magazyn VARCHAR(69) NOT NULL DEFAULT '', IsWrong INT NOT NULL DEFAULT 0, ExtFlags_Inf TEXT NULL,
      komentarz VARCHAR(250) NOT NULL DEFAULT '', lp INT NOT NULL DEFAULT 0,
      PRIMARY KEY (GUID)) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT INTO t_GUI_WE_zmpo (idn, idnNg, GUID, Tag, Nrzamw, nrzamwkontr, TerminRealizacji, data_dod_1, data_dod_2,
                               data_dod_3, TowrSymb, towrnazwa, nrseryjny_lista, nr_zmiany, info, info2, info3, info4,
                               zamowiono, IloscInf, ilosc, Zrealizowano, WartNet, WartNetStr, Magazyn, IsWrong, ExtFlags_Inf,
                               komentarz, lp)
      SELECT z.idn, n.GUID, z.GUID, 0, LEFT(n.nrzamw, 30), LEFT(n.nrzamwkontr, 120), z.terminrealizacji, z.data_dod_1,
             z.data_dod_2, z.data_dod_3, LEFT(z.towrsymb, 150), LEFT(z.towrnazwa, 150), z.nrseryjny_lista, z.nr_zmiany,
             LEFT(z.info, 100), z.info2, z.info3, z.info4, z.ilosc,
             CONCAT(REPLACE(CAST(ROUND(ABS(z.ilosc) - ABS(z.zrealizowano), 2) AS CHAR), '.', ','), ' ', IFNULL(j.Nazwa, '')),
             ABS(z.ilosc) - ABS(z.zrealizowano), z.zrealizowano,
             ROUND((ABS(z.ilosc) - ABS(z.zrealizowano)) * ROUND(z.cenanet * (1 - z.rabat / 100), 2), 2),
             REPLACE(CAST(ROUND((ABS(z.ilosc) - ABS(z.zrealizowano)) * ROUND(z.cenanet * (1 - z.rabat / 100), 2), 2) AS CHAR),
                     '.', ','),
             LEFT(CONCAT(n.idnmagazyn, ' ', IFNULL(m.Opis, '')), 69),
             n.Tymczasowa <> 0 OR e.GUID IS NOT NULL OR n.waluta <> v_waluta OR n.idnmagazyn <> v_mag,
             CASE WHEN n.Tymczasowa <> 0 THEN 'Zamówienie tymczasowe.'
                  WHEN e.GUID IS NOT NULL THEN 'Zamówienie jest edytowane przez innego użytkownika.'
                  WHEN n.waluta <> v_waluta THEN 'Zamówienie w innej walucie.'
                  WHEN n.idnmagazyn <> v_mag THEN 'Zamówienie z innego magazynu.'
                  ELSE '' END,
             z.komentarz, z.lp
        FROM @AUTH@.zmng n
        JOIN @AUTH@.zmpo z ON z.idnng = n.GUID
        LEFT JOIN @AUTH@.zmng_e e ON e.GUID = n.GUID
        LEFT JOIN @AUTH@.Jednostki j ON j.idn = z.jednostka
        LEFT JOIN @AUTH@.Magazyny m ON m.IdnMagazynu = n.idnmagazyn
       WHERE n.status NOT IN (2, 4, 8)
         AND (n.ugrpGUID = '' OR _opng_rejestr_widzi(v_person, n.ugrpGUID) = 1)
         AND ((v_rodzaj IN (27, 52) AND n.rodzaj IN (27, 52) AND n.kontrGUID = v_kontr)
              OR (v_rodzaj IN (28, 74) AND n.rodzaj IN (28, 74) AND n.kontrGUID = v_kontr)
              OR (v_rodzaj = 91 AND n.rodzaj = 91 AND n.magazynwys = v_magwys))
         AND (_towr_param(p_params, 'typ') = 'EDIT' OR ABS(z.zrealizowano) < ABS(z.ilosc));
    IF _towr_param(p_params, 'typ') = 'EDIT' THEN
      UPDATE t_GUI_WE_zmpo SET IsWrong = 0, ExtFlags_Inf = '';
    ELSE
      UPDATE t_GUI_WE_zmpo SET Tag = 1 WHERE idnNg = p_order AND IsWrong = 0;
    END IF;
    CREATE TEMPORARY TABLE t_GUI_WE_zmpo_EDIT (PRIMARY KEY (GUID)) ENGINE=InnoDB DEFAULT CHARSET=cp1250
      COLLATE=cp1250_polish_ci SELECT * FROM t_GUI_WE_zmpo ORDER BY Nrzamw, lp, idn;
    LEAVE proc;
  END IF;

  IF p_action = 'WIZ.B.WE.UPDATE.`zmpo`<-`t_GUI_WE_zmpo_EDIT`' THEN
    CALL _sys_own_change('Pozycji zamówień nie zmienia się wewnątrz otwartej transakcji.');
    BEGIN
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
      BEGIN
        ROLLBACK;
        RESIGNAL;
      END;
      START TRANSACTION;
      IF EXISTS (SELECT 1 FROM t_GUI_WE_zmpo_EDIT t JOIN @AUTH@.zmpo z ON z.GUID = t.GUID
                   JOIN @AUTH@.zmng_e e ON e.GUID = z.idnng) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie to jest edytowane przez innego użytkownika.';
      END IF;
      IF EXISTS (SELECT 1 FROM t_GUI_WE_zmpo_EDIT t JOIN @AUTH@.zmpo z ON z.GUID = t.GUID JOIN @AUTH@.zmng n ON n.GUID = z.idnng
                  WHERE n.ugrpGUID <> '' AND _opng_rejestr_widzi(v_person, n.ugrpGUID) <> 1) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego zamówienia albo nie masz do niego dostępu.';
      END IF;
      UPDATE @AUTH@.zmpo z JOIN t_GUI_WE_zmpo_EDIT t ON t.GUID = z.GUID
         SET z.data_dod_1 = t.data_dod_1, z.data_dod_2 = t.data_dod_2, z.data_dod_3 = t.data_dod_3,
             z.nrseryjny_lista = t.nrseryjny_lista, z.nr_zmiany = LEFT(IFNULL(t.nr_zmiany, ''), 50),
             z.info = LEFT(IFNULL(t.info, ''), 100), z.info2 = LEFT(IFNULL(t.info2, ''), 250),
             z.info3 = LEFT(IFNULL(t.info3, ''), 250), z.info4 = LEFT(IFNULL(t.info4, ''), 250),
             z.komentarz = LEFT(IFNULL(t.komentarz, ''), 250);
      COMMIT;
    END;
    LEAVE proc;
  END IF;

  IF p_action <> 'WIZ.B.WE.Realizuj.`t_GUI_WE_zmpo_EDIT`' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_zmng_Realizuj: nieznana akcja.';
  END IF;
  SET @_IdnOper = NULL;
  IF IFNULL(_towr_param(p_params, 'AutoNum'), '') <> '1'
     OR IFNULL(_towr_param(p_params, 'Typ_Przepisania_Cen'), '') NOT IN ('0', '1', '2')
     OR IFNULL(_towr_param(p_params, 'rodzaj'), '') NOT REGEXP '^-?[0-9]{1,4}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawne parametry realizacji zbiorczej zamówień.';
  END IF;
  SET v_doc_kind = CAST(_towr_param(p_params, 'rodzaj') AS SIGNED),
      v_mode = CAST(_towr_param(p_params, 'Typ_Przepisania_Cen') AS SIGNED);
  -- The ticked keys only, each once, in the lines' order.
  DROP TEMPORARY TABLE IF EXISTS t_zm_zbiorczo_wybrane;
  CREATE TEMPORARY TABLE t_zm_zbiorczo_wybrane (GUID VARCHAR(38) NOT NULL PRIMARY KEY, idnng VARCHAR(38) NOT NULL,
                                                 ord INT NOT NULL) ENGINE=MEMORY;
  INSERT IGNORE INTO t_zm_zbiorczo_wybrane (GUID, idnng, ord)
    SELECT z.GUID, z.idnng, ROW_NUMBER() OVER (ORDER BY n.nrzamw, z.lp, z.idn)
      FROM (SELECT DISTINCT GUID FROM t_GUI_WE_zmpo_EDIT WHERE Tag <> 0) t
      JOIN @AUTH@.zmpo z ON z.GUID = t.GUID JOIN @AUTH@.zmng n ON n.GUID = z.idnng;
  IF (SELECT COUNT(*) FROM t_zm_zbiorczo_wybrane) = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie zaznaczono żadnej pozycji do realizacji.';
  END IF;
  IF EXISTS (SELECT 1 FROM (SELECT DISTINCT GUID FROM t_GUI_WE_zmpo_EDIT WHERE Tag <> 0) t
              WHERE NOT EXISTS (SELECT 1 FROM t_zm_zbiorczo_wybrane w WHERE w.GUID = t.GUID)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej pozycji zamówienia.';
  END IF;
  SELECT idnng INTO v_lead FROM t_zm_zbiorczo_wybrane ORDER BY ord LIMIT 1;
  SELECT rodzaj, kontrGUID, idnmagazyn, magazynwys, waluta INTO v_rodzaj, v_kontr, v_mag, v_magwys, v_waluta
    FROM @AUTH@.zmng WHERE GUID = v_lead LIMIT 1;
  SET v_kind = CASE WHEN v_rodzaj IN (27, 52) THEN 10 WHEN v_rodzaj IN (28, 74) THEN 12 ELSE 9 END;
  IF v_doc_kind NOT IN (-1, v_kind) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Z tych zamówień nie wystawia się dokumentu tego rodzaju.';
  END IF;
  -- Every ticked line judged again as the INIT offers it, for the first one's order.
  SELECT CONCAT(n.nrzamw, ' / ', z.towrsymb), CASE
           WHEN n.status IN (2, 4, 8) THEN 'zamówienie posiada status uniemożliwiający realizację'
           WHEN n.ugrpGUID <> '' AND _opng_rejestr_widzi(v_person, n.ugrpGUID) <> 1 THEN 'brak dostępu do zamówienia'
           WHEN n.Tymczasowa <> 0 THEN 'zamówienie tymczasowe'
           WHEN EXISTS (SELECT 1 FROM @AUTH@.zmng_e e WHERE e.GUID = n.GUID) THEN 'zamówienie jest edytowane przez innego użytkownika'
           WHEN NOT ((v_rodzaj IN (27, 52) AND n.rodzaj IN (27, 52) AND n.kontrGUID = v_kontr)
                     OR (v_rodzaj IN (28, 74) AND n.rodzaj IN (28, 74) AND n.kontrGUID = v_kontr)
                     OR (v_rodzaj = 91 AND n.rodzaj = 91 AND n.magazynwys = v_magwys))
             THEN 'inny kontrahent lub rodzaj zamówienia'
           WHEN n.waluta <> v_waluta THEN 'inna waluta zamówienia'
           WHEN n.idnmagazyn <> v_mag THEN 'inny magazyn zamówienia'
           WHEN ABS(z.zrealizowano) >= ABS(z.ilosc) THEN 'pozycja jest już zrealizowana'
           ELSE NULL END AS why
    INTO v_text, v_bad
    FROM t_zm_zbiorczo_wybrane w JOIN @AUTH@.zmpo z ON z.GUID = w.GUID JOIN @AUTH@.zmng n ON n.GUID = z.idnng
   ORDER BY why IS NULL, w.ord LIMIT 1;
  IF v_bad IS NOT NULL THEN
    SET v_text = CONCAT('Pozycji "', v_text, '" nie można zrealizować: ', v_bad, '.');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
  END IF;

  -- The document's copy: the header and the lead order's open lines from
  -- the single road, then the lines not ticked out and the other orders'
  -- ticked lines in; saved; the copy dropped whatever happens.
  -- A copy met by another station's save in a deadlock (their fills and
  -- saves read and write neighbouring order lines) was rolled back by the
  -- server: it is dropped and made again, up to four times in all.
  attempts: LOOP
    SET v_try = v_try + 1, v_victim = 0;
    SET v_guid = CONCAT('{', UPPER(UUID()), '}');
    CALL Opng_E_init('INSERT', v_guid, '', '', '');
    BEGIN
      DECLARE c_lines CURSOR FOR
        SELECT w.GUID, w.idnng FROM t_zm_zbiorczo_wybrane w
         WHERE w.idnng <> v_lead ORDER BY w.ord;
      DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
      DECLARE EXIT HANDLER FOR 1213
      BEGIN
        CALL opng_E_Let('Clear', v_guid, '', '');
        SET v_victim = 1;
      END;
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
      BEGIN
        CALL opng_E_Let('Clear', v_guid, '', '');
        RESIGNAL;
      END;
      CALL _zm_realizacja_e(v_guid, v_lead, CAST(v_mode AS CHAR), '');
      DELETE e FROM @AUTH@.oppo_e e
       WHERE e.IdnOper_e = v_guid AND NOT EXISTS (SELECT 1 FROM t_zm_zbiorczo_wybrane w WHERE w.GUID = e.GUIDzm);
      OPEN c_lines;
      each_line: LOOP
        SET v_done = 0;
        FETCH c_lines INTO v_line, v_line_order;
        IF v_done THEN
          LEAVE each_line;
        END IF;
        SET v_pos = NULL;
        CALL oppo_E_Let_Insert('From.zmng.NEW', v_pos, v_guid, '', '0', '0', v_line_order, CAST(v_mode AS CHAR), v_line,
                               IF(v_mode = 2, '', 'BEZ.CEN'));
        IF v_mode <> 2 THEN
          UPDATE @AUTH@.oppo_e e JOIN @AUTH@.zmpo z ON z.GUID = v_line
             SET e.cenanet = z.cenanet, e.rabat = z.rabat
           WHERE e.GUID = v_pos;
          CALL _po_e_recalc(v_guid, v_pos);
        END IF;
      END LOOP;
      CLOSE c_lines;
      -- The positions in the lines' order.
      UPDATE @AUTH@.oppo_e e JOIN t_zm_zbiorczo_wybrane w ON w.GUID = e.GUIDzm SET e.lp = w.ord WHERE e.IdnOper_e = v_guid;
      CALL _ng_e_totals(v_guid, 0);
      CALL opng_E_Let('Apply', v_guid, '', '');
    END;
    CALL opng_E_Let('Clear', v_guid, '', '');
    IF NOT v_victim THEN
      LEAVE attempts;
    END IF;
    IF v_try >= 4 THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Inne stanowisko realizowało w tej chwili te same zamówienia; dokumentu nie zapisano. Nic nie utracono: spróbuj jeszcze raz.';
    END IF;
    DO SLEEP(0.02 * v_try + RAND() * 0.05 * v_try);
  END LOOP;
  DROP TEMPORARY TABLE IF EXISTS t_zm_zbiorczo_wybrane;
  SET @_IdnOper = v_guid;
END
