CREATE OR REPLACE PROCEDURE zelto_transze_tool(IN p_action VARCHAR(40), IN p_kontr VARCHAR(38), IN p_date VARCHAR(20),
                                               IN p_zm VARCHAR(38), IN p5 VARCHAR(255), IN p6 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The orders of one customer (p_kontr) for one delivery day (p_date,
  -- 'yyyy-mm-dd') split into tranches 0..3, worked in this session's
  -- temporary tables between the wizard's steps:
  --   'ZM_INIT': the tables made anew and empty;
  --   'ZM_TRANSZE_INIT': t_kontrah_transze: the customer's four tranches
  --     with their stored settings (a tranche never set: the basic one
  --     active, the others not, the main warehouse, the customer's agent);
  --   'ZM_TRANSZE_AFTER_APPLY': the rows marked RecordChanged 1 stored as
  --     the customer's settings, after their checks (a warehouse that
  --     stands, an agent or none), by a person who may enter orders;
  --   'ZM_BUILD_EDITOR': t_zm_transze_editor: one row per goods and its
  --     n-th line of each tranche's order of the day (the goods the
  --     customer ordered in the last 30 days too, empty), priced by the
  --     price road;
  --   'ZM_EDITOR_AFTER_APPLY': the typed cells checked (quantities of 0 up
  --     to 999 999 999, goods that stand); nothing written;
  --   'ZM_BUILD_ZMPO': t_zm_transze_zmng (the orders to write, one per
  --     tranche with a changed cell: the tranche's order of the day, or a
  --     new one) and t_zm_transze_zmpo (the changed lines: a new cell with
  --     a quantity, or a stored line whose quantity, recipe or conversion
  --     changed or that gets a remark);
  --   'ZM_ZMPO_CHANGED': the changed lines, of the order p_zm when given;
  --   'ZM_ZMPO_APPLY': the orders built again from the editor and written
  --     in one transaction: new orders numbered by the server, the lines
  --     added or changed, the orders' figures, stock booking and VAT table
  --     counted; every write meets the orders' guard (the rights of kind
  --     27); whole or nothing; answers the orders with IsApplied 1.
  -- The server never takes an order, line, price or setting from the
  -- temporary tables: their rows are only the user's typing, read by key
  -- and checked again. Refused without a program session, for a
  -- counterparty the person does not see and for a bad date.
body: BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_date DATE DEFAULT NULL;
  DECLARE v_kidn INT DEFAULT NULL;
  DECLARE v_kugrp, v_kakw VARCHAR(38);
  DECLARE v_mag INT DEFAULT NULL;
  DECLARE v_n, v_nr INT DEFAULT 0;
  DECLARE v_text VARCHAR(100);
  DECLARE v_guid, v_towr VARCHAR(38);
  DECLARE v_cena, v_rabat DECIMAL(19,4);
  DECLARE v_done INT DEFAULT 0;
  DECLARE c_goods CURSOR FOR SELECT DISTINCT IdnTowr FROM _trz_goods;
  DECLARE c_new CURSOR FOR SELECT GUID FROM _trz_zmng WHERE IsNew = 1;
  DECLARE c_all CURSOR FOR SELECT GUID FROM _trz_zmng;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  IF IFNULL(p_action, '') NOT IN ('ZM_INIT', 'ZM_TRANSZE_INIT', 'ZM_TRANSZE_AFTER_APPLY', 'ZM_BUILD_EDITOR',
                                  'ZM_EDITOR_AFTER_APPLY', 'ZM_BUILD_ZMPO', 'ZM_ZMPO_CHANGED', 'ZM_ZMPO_APPLY') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_transze_tool: nieznana akcja.';
  END IF;
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  SELECT idn, ugrpGUID, akwizytorGUID INTO v_kidn, v_kugrp, v_kakw
    FROM @AUTH@.kontrah WHERE GUID = IFNULL(p_kontr, '') ORDER BY idn LIMIT 1;
  IF v_kidn IS NULL OR NOT (IFNULL(v_kugrp, '') IN ('', 'ALL') OR _opng_rejestr_widzi(v_person, v_kugrp) <> 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego kontrahenta albo nie masz do niego dostępu.';
  END IF;
  IF IFNULL(p_date, '') REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN
    BEGIN
      DECLARE CONTINUE HANDLER FOR SQLEXCEPTION SET v_date = NULL;
      SET v_date = STR_TO_DATE(p_date, '%Y-%m-%d');
    END;
  END IF;
  IF v_date IS NULL OR v_date < '1900-01-01' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowa data realizacji zamówień.';
  END IF;
  SELECT IdnMagazynu INTO v_mag FROM @AUTH@.Magazyny ORDER BY primarymag DESC, IdnMagazynu LIMIT 1;
  SET v_done = 0;

  IF p_action = 'ZM_INIT' THEN
    DROP TEMPORARY TABLE IF EXISTS t_kontrah_transze, t_zm_transze_editor, t_zm_transze_zmng, t_zm_transze_zmpo;
    CREATE TEMPORARY TABLE t_kontrah_transze (
      Id_Transzy INT NOT NULL PRIMARY KEY, TranszaNazwa VARCHAR(50) NOT NULL DEFAULT '',
      Active INT NOT NULL DEFAULT 0, MagazynWys INT NOT NULL DEFAULT 0,
      AkwizytorGUID VARCHAR(38) NOT NULL DEFAULT '', RecordChanged INT NOT NULL DEFAULT 0,
      `Exist` INT NOT NULL DEFAULT 0, KontrGUID VARCHAR(38) NOT NULL DEFAULT ''
    ) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    CREATE TEMPORARY TABLE t_zm_transze_editor (
      ID INT NOT NULL PRIMARY KEY, IdnTowr VARCHAR(38) NOT NULL DEFAULT '', towrsymb VARCHAR(50) NOT NULL DEFAULT '',
      towrnazwa VARCHAR(150) NOT NULL DEFAULT '', cenanet DECIMAL(19,4) NOT NULL DEFAULT 0,
      idnmagazyn INT NOT NULL DEFAULT 0, jednostka INT NOT NULL DEFAULT 0,
      tr0_GUID VARCHAR(38) NOT NULL DEFAULT '', tr0_ilosc DECIMAL(19,4) NOT NULL DEFAULT 0,
      tr0_towrnazwa VARCHAR(150) NOT NULL DEFAULT '', tr0_ilosc_L_do_przeliczen DECIMAL(19,4) NOT NULL DEFAULT 0,
      tr0_ilosc_M_do_przeliczen DECIMAL(19,4) NOT NULL DEFAULT 0, tr0_id_przelicznika VARCHAR(38) NOT NULL DEFAULT '',
      tr0_wartnet DECIMAL(19,4) NOT NULL DEFAULT 0, tr0_transza_zamow INT NOT NULL DEFAULT 0,
      tr0_RecepturaGUID VARCHAR(38) NOT NULL DEFAULT '', tr0_uwagi VARCHAR(250) NOT NULL DEFAULT '',
      tr1_GUID VARCHAR(38) NOT NULL DEFAULT '', tr1_ilosc DECIMAL(19,4) NOT NULL DEFAULT 0,
      tr1_towrnazwa VARCHAR(150) NOT NULL DEFAULT '', tr1_ilosc_L_do_przeliczen DECIMAL(19,4) NOT NULL DEFAULT 0,
      tr1_ilosc_M_do_przeliczen DECIMAL(19,4) NOT NULL DEFAULT 0, tr1_id_przelicznika VARCHAR(38) NOT NULL DEFAULT '',
      tr1_wartnet DECIMAL(19,4) NOT NULL DEFAULT 0, tr1_transza_zamow INT NOT NULL DEFAULT 1,
      tr1_RecepturaGUID VARCHAR(38) NOT NULL DEFAULT '', tr1_uwagi VARCHAR(250) NOT NULL DEFAULT '',
      tr2_GUID VARCHAR(38) NOT NULL DEFAULT '', tr2_ilosc DECIMAL(19,4) NOT NULL DEFAULT 0,
      tr2_towrnazwa VARCHAR(150) NOT NULL DEFAULT '', tr2_ilosc_L_do_przeliczen DECIMAL(19,4) NOT NULL DEFAULT 0,
      tr2_ilosc_M_do_przeliczen DECIMAL(19,4) NOT NULL DEFAULT 0, tr2_id_przelicznika VARCHAR(38) NOT NULL DEFAULT '',
      tr2_wartnet DECIMAL(19,4) NOT NULL DEFAULT 0, tr2_transza_zamow INT NOT NULL DEFAULT 2,
      tr2_RecepturaGUID VARCHAR(38) NOT NULL DEFAULT '', tr2_uwagi VARCHAR(250) NOT NULL DEFAULT '',
      tr3_GUID VARCHAR(38) NOT NULL DEFAULT '', tr3_ilosc DECIMAL(19,4) NOT NULL DEFAULT 0,
      tr3_towrnazwa VARCHAR(150) NOT NULL DEFAULT '', tr3_ilosc_L_do_przeliczen DECIMAL(19,4) NOT NULL DEFAULT 0,
      tr3_ilosc_M_do_przeliczen DECIMAL(19,4) NOT NULL DEFAULT 0, tr3_id_przelicznika VARCHAR(38) NOT NULL DEFAULT '',
      tr3_wartnet DECIMAL(19,4) NOT NULL DEFAULT 0, tr3_transza_zamow INT NOT NULL DEFAULT 3,
      tr3_RecepturaGUID VARCHAR(38) NOT NULL DEFAULT '', tr3_uwagi VARCHAR(250) NOT NULL DEFAULT ''
    ) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    CREATE TEMPORARY TABLE t_zm_transze_zmng (
      GUID VARCHAR(38) NOT NULL PRIMARY KEY, IsNew INT NOT NULL DEFAULT 0, IsApplied INT NOT NULL DEFAULT 0,
      datawystaw DATE NULL, nrzamw VARCHAR(50) NOT NULL DEFAULT '', kontrGUID VARCHAR(38) NOT NULL DEFAULT '',
      TerminRealizacji DATE NULL, transza_zamow INT NOT NULL DEFAULT 0, akwizytorGUID VARCHAR(38) NOT NULL DEFAULT '',
      MagazynWys INT NOT NULL DEFAULT 0, deleted INT NOT NULL DEFAULT 0
    ) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    CREATE TEMPORARY TABLE t_zm_transze_zmpo (
      GUID VARCHAR(38) NOT NULL PRIMARY KEY, zmngGUID VARCHAR(38) NOT NULL DEFAULT '', IsNew INT NOT NULL DEFAULT 0,
      idntowr VARCHAR(38) NOT NULL DEFAULT '', towrnazwa VARCHAR(150) NOT NULL DEFAULT '',
      towrsymb VARCHAR(50) NOT NULL DEFAULT '', uwagi VARCHAR(250) NOT NULL DEFAULT '',
      ilosc DECIMAL(19,4) NOT NULL DEFAULT 0, Jednostka INT NOT NULL DEFAULT 0,
      ilosc_L_do_przeliczen DECIMAL(19,4) NOT NULL DEFAULT 0, ilosc_M_do_przeliczen DECIMAL(19,4) NOT NULL DEFAULT 0,
      id_przelicznika VARCHAR(38) NOT NULL DEFAULT '', RecepturaGUID VARCHAR(38) NOT NULL DEFAULT '',
      lp INT NOT NULL DEFAULT 0
    ) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    LEAVE body;
  END IF;

  IF p_action = 'ZM_TRANSZE_INIT' THEN
    DROP TEMPORARY TABLE IF EXISTS t_kontrah_transze;
    CREATE TEMPORARY TABLE t_kontrah_transze (
      Id_Transzy INT NOT NULL PRIMARY KEY, TranszaNazwa VARCHAR(50) NOT NULL DEFAULT '',
      Active INT NOT NULL DEFAULT 0, MagazynWys INT NOT NULL DEFAULT 0,
      AkwizytorGUID VARCHAR(38) NOT NULL DEFAULT '', RecordChanged INT NOT NULL DEFAULT 0,
      `Exist` INT NOT NULL DEFAULT 0, KontrGUID VARCHAR(38) NOT NULL DEFAULT ''
    ) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT INTO t_kontrah_transze (Id_Transzy, TranszaNazwa, Active, MagazynWys, AkwizytorGUID, RecordChanged, `Exist`,
                                   KontrGUID)
      SELECT n.d,
             LEFT(IFNULL((SELECT DisplayValue FROM @AUTH@.slowniki_pierwotne
                           WHERE Slownik_GUID = 'ZM_TRANSZE' AND `Value` = CAST(n.d AS CHAR) LIMIT 1),
                         CONVERT(IF(n.d = 0, 'Zamówienie podstawowe', CONCAT('Transza ', n.d)) USING cp1250)), 50),
             IFNULL(s.Active, n.d = 0), IFNULL(s.MagazynWys, IFNULL(v_mag, 0)), IFNULL(s.AkwizytorGUID, IFNULL(v_kakw, '')),
             0, s.KontrGUID IS NOT NULL, p_kontr
        FROM (SELECT 0 AS d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) n
        LEFT JOIN @AUTH@.kontrah_transze s ON s.KontrGUID = p_kontr AND s.Id_Transzy = n.d;
    LEAVE body;
  END IF;

  IF p_action = 'ZM_TRANSZE_AFTER_APPLY' THEN
    DROP TEMPORARY TABLE IF EXISTS _trz_set;
    CREATE TEMPORARY TABLE _trz_set (d INT NOT NULL PRIMARY KEY, a INT NOT NULL, m INT NOT NULL,
                                     ak VARCHAR(38) NOT NULL) ENGINE=MEMORY;
    BEGIN
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak ustawień transz kontrahenta (t_kontrah_transze).';
      INSERT IGNORE INTO _trz_set (d, a, m, ak)
        SELECT CAST(Id_Transzy AS SIGNED), IF(CAST(Active AS SIGNED) = 1, 1, 0), CAST(MagazynWys AS SIGNED),
               LEFT(IFNULL(CAST(AkwizytorGUID AS CHAR), ''), 38)
          FROM t_kontrah_transze WHERE CAST(RecordChanged AS SIGNED) = 1;
    END;
    IF NOT EXISTS (SELECT 1 FROM _trz_set) THEN
      DROP TEMPORARY TABLE IF EXISTS _trz_set;
      LEAVE body;
    END IF;
    IF EXISTS (SELECT 1 FROM _trz_set WHERE d NOT BETWEEN 0 AND 3) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kontrahent ma tylko transze od 0 do 3.';
    END IF;
    IF EXISTS (SELECT 1 FROM _trz_set s WHERE NOT EXISTS (SELECT 1 FROM @AUTH@.Magazyny m WHERE m.IdnMagazynu = s.m)) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego magazynu wysyłkowego transzy.';
    END IF;
    IF EXISTS (SELECT 1 FROM _trz_set s WHERE s.ak <> ''
                 AND NOT EXISTS (SELECT 1 FROM @AUTH@.kontrah k WHERE k.GUID = s.ak AND k.akwizytor <> 0)) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Wybrany akwizytor transzy nie jest akwizytorem.';
    END IF;
    -- The settings steer new orders: whoever may not enter them may not set them.
    CALL _zmng_guard_rights('', 27, '', '', 1);
    INSERT INTO @AUTH@.kontrah_transze (KontrGUID, Id_Transzy, Active, MagazynWys, AkwizytorGUID, ZmienilGUID, Zmieniono)
      SELECT p_kontr, d, a, m, ak, v_person, _sys_now() FROM _trz_set
    ON DUPLICATE KEY UPDATE Active = VALUES(Active), MagazynWys = VALUES(MagazynWys),
                            AkwizytorGUID = VALUES(AkwizytorGUID), ZmienilGUID = VALUES(ZmienilGUID),
                            Zmieniono = VALUES(Zmieniono);
    BEGIN
      DECLARE CONTINUE HANDLER FOR SQLEXCEPTION BEGIN END;
      UPDATE t_kontrah_transze SET RecordChanged = 0, `Exist` = 1;
    END;
    DROP TEMPORARY TABLE IF EXISTS _trz_set;
    LEAVE body;
  END IF;

  IF p_action = 'ZM_BUILD_EDITOR' THEN
    CALL _trz_orders_find(p_kontr, v_date);
    -- The lines of the day's tranche orders, the n-th line of a goods in
    -- a tranche on the editor's n-th row of that goods.
    DROP TEMPORARY TABLE IF EXISTS _trz_src;
    CREATE TEMPORARY TABLE _trz_src ENGINE=MEMORY AS
      SELECT p.GUID, p.idntowr AS IdnTowr, o.d, p.ilosc, LEFT(p.towrnazwa, 150) AS towrnazwa,
             p.recepturaGUID, p.id_przelicznika, p.wartnet, p.idnmagazyn, p.jednostka, p.cenanet,
             ROW_NUMBER() OVER (PARTITION BY p.idntowr, o.d ORDER BY p.lp, p.idn) AS occ
        FROM _trz_orders o JOIN @AUTH@.zmpo p ON p.idnng = o.GUID AND p.wersja = o.wersja
       WHERE p.idntowr <> '';
    DROP TEMPORARY TABLE IF EXISTS _trz_goods;
    CREATE TEMPORARY TABLE _trz_goods (IdnTowr VARCHAR(38) NOT NULL, occ INT NOT NULL,
                                       PRIMARY KEY (IdnTowr, occ)) ENGINE=MEMORY;
    INSERT IGNORE INTO _trz_goods SELECT IdnTowr, occ FROM _trz_src;
    -- The goods of the customer's orders of the last 30 days, offered empty.
    INSERT IGNORE INTO _trz_goods
      SELECT DISTINCT p.idntowr, 1 FROM @AUTH@.zmng h JOIN @AUTH@.zmpo p ON p.idnng = h.GUID AND p.wersja = h.wersja
       WHERE h.kontrGUID = p_kontr AND h.rodzaj = 27 AND h.terminrealizacji BETWEEN v_date - INTERVAL 30 DAY AND v_date
         AND _zmng_widoczne(h.ugrpGUID) = 1 AND p.idntowr <> '';
    DELETE g FROM _trz_goods g WHERE NOT EXISTS (SELECT 1 FROM @AUTH@.TowrNg t WHERE t.GUID = g.IdnTowr AND t.deleted = 0);
    DELETE FROM t_zm_transze_editor;
    SET @trz_id = 0;
    INSERT INTO t_zm_transze_editor (ID, IdnTowr, towrsymb, towrnazwa, cenanet, idnmagazyn, jednostka,
        tr0_GUID, tr0_ilosc, tr0_towrnazwa, tr0_id_przelicznika, tr0_wartnet, tr0_RecepturaGUID,
        tr1_GUID, tr1_ilosc, tr1_towrnazwa, tr1_id_przelicznika, tr1_wartnet, tr1_RecepturaGUID,
        tr2_GUID, tr2_ilosc, tr2_towrnazwa, tr2_id_przelicznika, tr2_wartnet, tr2_RecepturaGUID,
        tr3_GUID, tr3_ilosc, tr3_towrnazwa, tr3_id_przelicznika, tr3_wartnet, tr3_RecepturaGUID)
      SELECT (@trz_id := @trz_id + 1), x.* FROM (
      SELECT g.IdnTowr, LEFT(t.symbol, 50), LEFT(t.nazwa, 150), 0,
             IFNULL((SELECT MagazynWys FROM @AUTH@.kontrah_transze WHERE KontrGUID = p_kontr AND Id_Transzy = 0), IFNULL(v_mag, 0)),
             t.jednostka,
             IFNULL(MAX(IF(s.d = 0, s.GUID, NULL)), CONVERT(CONCAT('{', UPPER(UUID()), '}') USING cp1250)), IFNULL(MAX(IF(s.d = 0, s.ilosc, NULL)), 0),
             IFNULL(MAX(IF(s.d = 0, s.towrnazwa, NULL)), LEFT(t.nazwa, 150)), IFNULL(MAX(IF(s.d = 0, s.id_przelicznika, NULL)), ''),
             IFNULL(MAX(IF(s.d = 0, s.wartnet, NULL)), 0), IFNULL(MAX(IF(s.d = 0, s.recepturaGUID, NULL)), ''),
             IFNULL(MAX(IF(s.d = 1, s.GUID, NULL)), CONVERT(CONCAT('{', UPPER(UUID()), '}') USING cp1250)), IFNULL(MAX(IF(s.d = 1, s.ilosc, NULL)), 0),
             IFNULL(MAX(IF(s.d = 1, s.towrnazwa, NULL)), LEFT(t.nazwa, 150)), IFNULL(MAX(IF(s.d = 1, s.id_przelicznika, NULL)), ''),
             IFNULL(MAX(IF(s.d = 1, s.wartnet, NULL)), 0), IFNULL(MAX(IF(s.d = 1, s.recepturaGUID, NULL)), ''),
             IFNULL(MAX(IF(s.d = 2, s.GUID, NULL)), CONVERT(CONCAT('{', UPPER(UUID()), '}') USING cp1250)), IFNULL(MAX(IF(s.d = 2, s.ilosc, NULL)), 0),
             IFNULL(MAX(IF(s.d = 2, s.towrnazwa, NULL)), LEFT(t.nazwa, 150)), IFNULL(MAX(IF(s.d = 2, s.id_przelicznika, NULL)), ''),
             IFNULL(MAX(IF(s.d = 2, s.wartnet, NULL)), 0), IFNULL(MAX(IF(s.d = 2, s.recepturaGUID, NULL)), ''),
             IFNULL(MAX(IF(s.d = 3, s.GUID, NULL)), CONVERT(CONCAT('{', UPPER(UUID()), '}') USING cp1250)), IFNULL(MAX(IF(s.d = 3, s.ilosc, NULL)), 0),
             IFNULL(MAX(IF(s.d = 3, s.towrnazwa, NULL)), LEFT(t.nazwa, 150)), IFNULL(MAX(IF(s.d = 3, s.id_przelicznika, NULL)), ''),
             IFNULL(MAX(IF(s.d = 3, s.wartnet, NULL)), 0), IFNULL(MAX(IF(s.d = 3, s.recepturaGUID, NULL)), '')
        FROM _trz_goods g
        JOIN @AUTH@.TowrNg t ON t.GUID = g.IdnTowr
        LEFT JOIN _trz_src s ON s.IdnTowr = g.IdnTowr AND s.occ = g.occ
       GROUP BY g.IdnTowr, g.occ
       ORDER BY MAX(t.symbol), g.occ) x;
    -- Each goods priced once by the price road.
    SET v_done = 0;
    OPEN c_goods;
    goods: LOOP
      FETCH c_goods INTO v_towr;
      IF v_done THEN
        LEAVE goods;
      END IF;
      CALL _trz_cena(p_kontr, v_towr, v_date, v_cena, v_rabat);
      SET v_done = 0;
      UPDATE t_zm_transze_editor SET cenanet = ROUND(v_cena * (1 - v_rabat / 100), 4) WHERE IdnTowr = v_towr;
    END LOOP;
    CLOSE c_goods;
    DROP TEMPORARY TABLE IF EXISTS _trz_src, _trz_goods, _trz_orders;
    LEAVE body;
  END IF;

  IF p_action = 'ZM_ZMPO_CHANGED' THEN
    BEGIN
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Najpierw zbuduj zamówienia transz (ZM_BUILD_ZMPO).';
      SELECT GUID, idntowr, towrnazwa, towrsymb, uwagi, ilosc, Jednostka, ilosc_L_do_przeliczen, ilosc_M_do_przeliczen,
             id_przelicznika, RecepturaGUID
        FROM t_zm_transze_zmpo WHERE IFNULL(p_zm, '') = '' OR zmngGUID = p_zm ORDER BY zmngGUID, lp, GUID;
    END;
    LEAVE body;
  END IF;

  -- ZM_EDITOR_AFTER_APPLY, ZM_BUILD_ZMPO and ZM_ZMPO_APPLY: the typed cells
  -- read from the editor, each tranche's column by its own statement.
  DROP TEMPORARY TABLE IF EXISTS _trz_cells;
  CREATE TEMPORARY TABLE _trz_cells (
    ID INT NOT NULL, d INT NOT NULL, IdnTowr VARCHAR(38) NOT NULL, GUID VARCHAR(38) NOT NULL,
    ilosc DECIMAL(30,4) NULL, towrnazwa VARCHAR(150) NOT NULL, przel VARCHAR(38) NOT NULL,
    L DECIMAL(30,4) NULL, M DECIMAL(30,4) NULL, rc VARCHAR(38) NOT NULL, uwagi VARCHAR(250) NOT NULL,
    PRIMARY KEY (ID, d)
  ) ENGINE=MEMORY;
  BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
      DROP TEMPORARY TABLE IF EXISTS _trz_cells;
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak tabeli edytora ilości transz (t_zm_transze_editor).';
    END;
    INSERT IGNORE INTO _trz_cells
      SELECT CAST(ID AS SIGNED), 0, LEFT(IFNULL(CAST(IdnTowr AS CHAR), ''), 38), LEFT(IFNULL(CAST(tr0_GUID AS CHAR), ''), 38),
             CAST(tr0_ilosc AS DECIMAL(30,4)), LEFT(IFNULL(CAST(tr0_towrnazwa AS CHAR), ''), 150),
             LEFT(IFNULL(CAST(tr0_id_przelicznika AS CHAR), ''), 38), CAST(tr0_ilosc_L_do_przeliczen AS DECIMAL(30,4)),
             CAST(tr0_ilosc_M_do_przeliczen AS DECIMAL(30,4)), LEFT(IFNULL(CAST(tr0_RecepturaGUID AS CHAR), ''), 38),
             LEFT(IFNULL(CAST(tr0_uwagi AS CHAR), ''), 250)
        FROM t_zm_transze_editor;
    INSERT IGNORE INTO _trz_cells
      SELECT CAST(ID AS SIGNED), 1, LEFT(IFNULL(CAST(IdnTowr AS CHAR), ''), 38), LEFT(IFNULL(CAST(tr1_GUID AS CHAR), ''), 38),
             CAST(tr1_ilosc AS DECIMAL(30,4)), LEFT(IFNULL(CAST(tr1_towrnazwa AS CHAR), ''), 150),
             LEFT(IFNULL(CAST(tr1_id_przelicznika AS CHAR), ''), 38), CAST(tr1_ilosc_L_do_przeliczen AS DECIMAL(30,4)),
             CAST(tr1_ilosc_M_do_przeliczen AS DECIMAL(30,4)), LEFT(IFNULL(CAST(tr1_RecepturaGUID AS CHAR), ''), 38),
             LEFT(IFNULL(CAST(tr1_uwagi AS CHAR), ''), 250)
        FROM t_zm_transze_editor;
    INSERT IGNORE INTO _trz_cells
      SELECT CAST(ID AS SIGNED), 2, LEFT(IFNULL(CAST(IdnTowr AS CHAR), ''), 38), LEFT(IFNULL(CAST(tr2_GUID AS CHAR), ''), 38),
             CAST(tr2_ilosc AS DECIMAL(30,4)), LEFT(IFNULL(CAST(tr2_towrnazwa AS CHAR), ''), 150),
             LEFT(IFNULL(CAST(tr2_id_przelicznika AS CHAR), ''), 38), CAST(tr2_ilosc_L_do_przeliczen AS DECIMAL(30,4)),
             CAST(tr2_ilosc_M_do_przeliczen AS DECIMAL(30,4)), LEFT(IFNULL(CAST(tr2_RecepturaGUID AS CHAR), ''), 38),
             LEFT(IFNULL(CAST(tr2_uwagi AS CHAR), ''), 250)
        FROM t_zm_transze_editor;
    INSERT IGNORE INTO _trz_cells
      SELECT CAST(ID AS SIGNED), 3, LEFT(IFNULL(CAST(IdnTowr AS CHAR), ''), 38), LEFT(IFNULL(CAST(tr3_GUID AS CHAR), ''), 38),
             CAST(tr3_ilosc AS DECIMAL(30,4)), LEFT(IFNULL(CAST(tr3_towrnazwa AS CHAR), ''), 150),
             LEFT(IFNULL(CAST(tr3_id_przelicznika AS CHAR), ''), 38), CAST(tr3_ilosc_L_do_przeliczen AS DECIMAL(30,4)),
             CAST(tr3_ilosc_M_do_przeliczen AS DECIMAL(30,4)), LEFT(IFNULL(CAST(tr3_RecepturaGUID AS CHAR), ''), 38),
             LEFT(IFNULL(CAST(tr3_uwagi AS CHAR), ''), 250)
        FROM t_zm_transze_editor;
  END;
  IF EXISTS (SELECT 1 FROM _trz_cells WHERE ilosc IS NULL OR ilosc < 0 OR ilosc > 999999999) THEN
    DROP TEMPORARY TABLE IF EXISTS _trz_cells;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ilość w transzy musi mieścić się między 0 a 999 999 999.';
  END IF;
  IF EXISTS (SELECT 1 FROM _trz_cells c WHERE c.IdnTowr <> '' AND NOT EXISTS (
               SELECT 1 FROM @AUTH@.TowrNg t WHERE t.GUID = c.IdnTowr AND t.deleted = 0)) THEN
    DROP TEMPORARY TABLE IF EXISTS _trz_cells;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Edytor transz zawiera towar, którego nie ma w kartotece.';
  END IF;
  IF EXISTS (SELECT 1 FROM _trz_cells c WHERE c.rc <> '' AND c.ilosc > 0 AND NOT EXISTS (
               SELECT 1 FROM @AUTH@.rcng r WHERE r.GUID = c.rc AND r.deleted = 0)) THEN
    DROP TEMPORARY TABLE IF EXISTS _trz_cells;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Wybranej receptury nie ma w kartotece receptur.';
  END IF;
  DELETE FROM _trz_cells WHERE IdnTowr = '';
  IF p_action = 'ZM_EDITOR_AFTER_APPLY' THEN
    DROP TEMPORARY TABLE IF EXISTS _trz_cells;
    LEAVE body;
  END IF;

  -- ZM_BUILD_ZMPO and ZM_ZMPO_APPLY: the changed lines against the stored
  -- orders. A cell's GUID names a stored line only when it is a line of its
  -- tranche's order of the day of the same goods; any other cell is new.
  CALL _trz_orders_find(p_kontr, v_date);
  DROP TEMPORARY TABLE IF EXISTS _trz_zmpo;
  CREATE TEMPORARY TABLE _trz_zmpo (
    GUID VARCHAR(38) NOT NULL PRIMARY KEY, d INT NOT NULL, IsNew INT NOT NULL, IdnTowr VARCHAR(38) NOT NULL,
    ilosc DECIMAL(19,4) NOT NULL, towrnazwa VARCHAR(150) NOT NULL, przel VARCHAR(38) NOT NULL,
    rc VARCHAR(38) NOT NULL, uwagi VARCHAR(250) NOT NULL, ID INT NOT NULL
  ) ENGINE=MEMORY;
  INSERT IGNORE INTO _trz_zmpo (GUID, d, IsNew, IdnTowr, ilosc, towrnazwa, przel, rc, uwagi, ID)
    SELECT c.GUID, c.d, 0, c.IdnTowr, c.ilosc, c.towrnazwa, c.przel, c.rc, c.uwagi, c.ID
      FROM _trz_cells c JOIN _trz_orders o ON o.d = c.d
      JOIN @AUTH@.zmpo p ON p.GUID = c.GUID AND p.idnng = o.GUID AND p.wersja = o.wersja AND p.idntowr = c.IdnTowr
     WHERE NOT (p.ilosc <=> c.ilosc) OR c.uwagi <> '' OR NOT (p.recepturaGUID <=> c.rc)
        OR NOT (p.id_przelicznika <=> c.przel);
  INSERT IGNORE INTO _trz_zmpo (GUID, d, IsNew, IdnTowr, ilosc, towrnazwa, przel, rc, uwagi, ID)
    SELECT IF(c.GUID REGEXP '^\\{[0-9A-Fa-f-]{36}\\}$' AND NOT EXISTS (SELECT 1 FROM @AUTH@.zmpo x WHERE x.GUID = c.GUID),
              c.GUID, CONVERT(CONCAT('{', UPPER(UUID()), '}') USING cp1250)),
           c.d, 1, c.IdnTowr, c.ilosc, c.towrnazwa, c.przel, c.rc, c.uwagi, c.ID
      FROM _trz_cells c
     WHERE c.ilosc > 0 AND NOT EXISTS (
             SELECT 1 FROM _trz_orders o JOIN @AUTH@.zmpo p ON p.idnng = o.GUID AND p.wersja = o.wersja
              WHERE o.d = c.d AND p.GUID = c.GUID AND p.idntowr = c.IdnTowr);
  DROP TEMPORARY TABLE IF EXISTS _trz_zmng;
  CREATE TEMPORARY TABLE _trz_zmng (
    GUID VARCHAR(38) NOT NULL PRIMARY KEY, d INT NOT NULL UNIQUE, IsNew INT NOT NULL, m INT NOT NULL,
    ak VARCHAR(38) NOT NULL
  ) ENGINE=MEMORY;
  INSERT INTO _trz_zmng (GUID, d, IsNew, m, ak)
    SELECT IFNULL(o.GUID, CONVERT(CONCAT('{', UPPER(UUID()), '}') USING cp1250)), t.d, o.GUID IS NULL,
           IFNULL(s.MagazynWys, IFNULL(v_mag, 0)),
           IFNULL(s.AkwizytorGUID, IFNULL(v_kakw, ''))
      FROM (SELECT DISTINCT d FROM _trz_zmpo) t
      LEFT JOIN _trz_orders o ON o.d = t.d
      LEFT JOIN @AUTH@.kontrah_transze s ON s.KontrGUID = p_kontr AND s.Id_Transzy = t.d;
  DROP TEMPORARY TABLE IF EXISTS _trz_cells;

  IF p_action = 'ZM_BUILD_ZMPO' THEN
    BEGIN
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
      BEGIN
        DROP TEMPORARY TABLE IF EXISTS _trz_zmpo, _trz_zmng, _trz_orders;
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Najpierw przygotuj tabele transz (ZM_INIT).';
      END;
      DELETE FROM t_zm_transze_zmng;
      DELETE FROM t_zm_transze_zmpo;
      INSERT INTO t_zm_transze_zmng (GUID, IsNew, IsApplied, datawystaw, nrzamw, kontrGUID, TerminRealizacji, transza_zamow,
                                     akwizytorGUID, MagazynWys, deleted)
        SELECT z.GUID, z.IsNew, 0, IFNULL(h.datawystaw, DATE(_sys_now())), IFNULL(h.nrzamw, ''), p_kontr, v_date, z.d,
               IFNULL(h.AkwizytorGUID, z.ak), IFNULL(h.magazynwys, z.m), 0
          FROM _trz_zmng z LEFT JOIN @AUTH@.zmng h ON h.GUID = z.GUID AND z.IsNew = 0;
      INSERT INTO t_zm_transze_zmpo (GUID, zmngGUID, IsNew, idntowr, towrnazwa, towrsymb, uwagi, ilosc, Jednostka,
                                     id_przelicznika, RecepturaGUID, lp)
        SELECT p.GUID, z.GUID, p.IsNew, p.IdnTowr, p.towrnazwa, LEFT(t.symbol, 50), p.uwagi, p.ilosc, t.jednostka, p.przel,
               p.rc, p.ID
          FROM _trz_zmpo p JOIN _trz_zmng z ON z.d = p.d JOIN @AUTH@.TowrNg t ON t.GUID = p.IdnTowr;
    END;
    DROP TEMPORARY TABLE IF EXISTS _trz_zmpo, _trz_zmng, _trz_orders;
    LEAVE body;
  END IF;

  -- ZM_ZMPO_APPLY: every order of the day's changes in one transaction.
  BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
      DROP TEMPORARY TABLE IF EXISTS _trz_zmpo, _trz_zmng, _trz_orders;
      RESIGNAL;
    END;
    CALL _sys_own_change('Zamówień transz nie zapisuje się wewnątrz otwartej transakcji.');
  END;
  BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
      ROLLBACK;
      DROP TEMPORARY TABLE IF EXISTS _trz_zmpo, _trz_zmng, _trz_orders;
      RESIGNAL;
    END;
    IF NOT EXISTS (SELECT 1 FROM _trz_zmpo) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zmodyfikowanych pozycji';
    END IF;
    -- The prices of the new lines, from the price road (never the editor's).
    DROP TEMPORARY TABLE IF EXISTS _trz_goods;
    CREATE TEMPORARY TABLE _trz_goods (IdnTowr VARCHAR(38) NOT NULL PRIMARY KEY, cena DECIMAL(19,4) NOT NULL DEFAULT 0,
                                       rabat DECIMAL(19,4) NOT NULL DEFAULT 0) ENGINE=MEMORY;
    INSERT IGNORE INTO _trz_goods (IdnTowr) SELECT IdnTowr FROM _trz_zmpo WHERE IsNew = 1;
    SET v_done = 0;
    OPEN c_goods;
    goods: LOOP
      FETCH c_goods INTO v_towr;
      IF v_done THEN
        LEAVE goods;
      END IF;
      CALL _trz_cena(p_kontr, v_towr, v_date, v_cena, v_rabat);
      SET v_done = 0;
      UPDATE _trz_goods SET cena = v_cena, rabat = v_rabat WHERE IdnTowr = v_towr;
    END LOOP;
    CLOSE c_goods;
    SET @trz_kontr = p_kontr, @trz_date = v_date, @trz_today = DATE(_sys_now());
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    -- One station at a time writes a customer's tranche orders: the
    -- customer's row is held, then the day's orders are looked at again, so
    -- a tranche never gets a second order of the day.
    SELECT idn INTO v_n FROM @AUTH@.kontrah WHERE GUID = @trz_kontr ORDER BY idn LIMIT 1 FOR UPDATE;
    IF EXISTS (SELECT 1 FROM @AUTH@.zmng h JOIN _trz_zmng z ON z.d = h.transza_zamow AND z.IsNew = 1
                WHERE h.kontrGUID = @trz_kontr AND h.rodzaj = 27 AND h.terminrealizacji = @trz_date
                  AND h.status NOT IN (2, 4, 8)) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
        'Zamówienia kontrahenta na ten dzień zapisał w tym czasie inny użytkownik. Zbuduj zamówienia transz ponownie.';
    END IF;
    -- The stored orders locked, as their saves lock them.
    SELECT COUNT(*) INTO v_n FROM @AUTH@.zmng h JOIN _trz_zmng z ON z.GUID = h.GUID AND z.IsNew = 0 FOR UPDATE;
    INSERT INTO @AUTH@.zmng (GUID, rodzaj, status, kontrGUID, idn_kontrah, kontrsymbol, platnikGUID, AkwizytorGUID,
                             klasacenowa, Rabat, sposobplatn, wersja, Tymczasowa, datawystaw, datawplywu, terminrealizacji,
                             idnmagazyn, magazynwys, waluta, kurs, transza_zamow, ugrpGUID, uwagi)
      SELECT z.GUID, 27, 0, k.GUID, k.idn, k.symbol, IFNULL(NULLIF(k.PlatnikGUID, ''), k.GUID), z.ak, k.klasacenowa,
             k.rabat, k.sposplat, 0, 0, @trz_today, @trz_today, @trz_date, z.m, z.m, 0, 1, z.d, '', ''
        FROM _trz_zmng z JOIN @AUTH@.kontrah k ON k.GUID = @trz_kontr
       WHERE z.IsNew = 1;
    -- Changed stored lines: the quantity, recipe and conversion typed, the
    -- remark added to the line's own.
    UPDATE @AUTH@.zmpo p JOIN _trz_zmpo c ON c.GUID = p.GUID AND c.IsNew = 0
       JOIN _trz_zmng z ON z.d = c.d AND z.GUID = p.idnng
       LEFT JOIN @AUTH@.erp_vat v ON v.ID = p.idnvat
       SET p.ilosc = c.ilosc, p.ilosc_pierwotna = c.ilosc, p.TypSymbolow = 3,
           p.towrnazwa = IF(c.towrnazwa <> '', c.towrnazwa, p.towrnazwa),
           p.uwagi = CONCAT(IFNULL(p.uwagi, ''), c.uwagi), p.recepturaGUID = c.rc, p.id_przelicznika = c.przel,
           p.wartnetWal = ROUND(c.ilosc * p.cenanet * (1 - p.rabat / 100), 2),
           p.wartnet = ROUND(ROUND(c.ilosc * p.cenanet * (1 - p.rabat / 100), 2) * IF(p.kurs > 0, p.kurs, 1), 2),
           p.wartvat = ROUND(ROUND(ROUND(c.ilosc * p.cenanet * (1 - p.rabat / 100), 2) * IF(p.kurs > 0, p.kurs, 1), 2)
                             * IFNULL(v.`VALUE`, 0), 2),
           p.waga = ROUND(c.ilosc * p.waga_jedn, 4);
    UPDATE @AUTH@.zmpo p JOIN _trz_zmpo c ON c.GUID = p.GUID AND c.IsNew = 0
       SET p.wartbrt = p.wartnet + p.wartvat, p.wartbrtWal = p.wartnetWal + p.wartvat;
    -- New lines after the order's last one, from the tranche's warehouse.
    INSERT INTO @AUTH@.zmpo (GUID, idnng, idntowr, rodzaj, wersja, lp, ilosc, ilosc_pierwotna, zrealizowano,
                             terminrealizacji, towrnazwa, towrsymb, TypSymbolow, jednostka, MagTyp, idnmagazyn, magazynwys,
                             kontrGUID, idn_kontrah, cenanet, rabat, kurs, idnvat, usluga, wartnetWal, wartnet, wartvat,
                             wartbrt, wartbrtWal, waga_jedn, waga, uwagi, recepturaGUID, id_przelicznika)
      SELECT c.GUID, z.GUID, c.IdnTowr, 27, IFNULL(h.wersja, 0),
             IFNULL((SELECT MAX(x.lp) FROM @AUTH@.zmpo x WHERE x.idnng = z.GUID), 0)
               + ROW_NUMBER() OVER (PARTITION BY z.GUID ORDER BY c.ID),
             c.ilosc, c.ilosc, 0, @trz_date, IF(c.towrnazwa <> '', c.towrnazwa, LEFT(t.nazwa, 150)), LEFT(t.symbol, 50), 3,
             t.jednostka, 2, z.m, z.m, k.GUID, k.idn, g.cena, g.rabat, 1, t.vat, t.usluga,
             ROUND(c.ilosc * g.cena * (1 - g.rabat / 100), 2), ROUND(c.ilosc * g.cena * (1 - g.rabat / 100), 2),
             ROUND(ROUND(c.ilosc * g.cena * (1 - g.rabat / 100), 2) * IFNULL(v.`VALUE`, 0), 2),
             ROUND(c.ilosc * g.cena * (1 - g.rabat / 100), 2)
               + ROUND(ROUND(c.ilosc * g.cena * (1 - g.rabat / 100), 2) * IFNULL(v.`VALUE`, 0), 2),
             ROUND(c.ilosc * g.cena * (1 - g.rabat / 100), 2)
               + ROUND(ROUND(c.ilosc * g.cena * (1 - g.rabat / 100), 2) * IFNULL(v.`VALUE`, 0), 2),
             IFNULL(t.waga, 0), ROUND(c.ilosc * IFNULL(t.waga, 0), 4), c.uwagi, c.rc, c.przel
        FROM _trz_zmpo c JOIN _trz_zmng z ON z.d = c.d
        JOIN @AUTH@.TowrNg t ON t.GUID = c.IdnTowr
        JOIN _trz_goods g ON g.IdnTowr = c.IdnTowr
        JOIN @AUTH@.kontrah k ON k.GUID = @trz_kontr
        LEFT JOIN @AUTH@.zmng h ON h.GUID = z.GUID
        LEFT JOIN @AUTH@.erp_vat v ON v.ID = t.vat
       WHERE c.IsNew = 1;
    SET v_done = 0;
    OPEN c_new;
    numbers: LOOP
      FETCH c_new INTO v_guid;
      IF v_done THEN
        LEAVE numbers;
      END IF;
      CALL _zmng_number_give(v_guid, '', '', v_nr, v_text);
      SET v_done = 0;
    END LOOP;
    CLOSE c_new;
    SET v_done = 0;
    OPEN c_all;
    figures: LOOP
      FETCH c_all INTO v_guid;
      IF v_done THEN
        LEAVE figures;
      END IF;
      CALL _zmng_after_apply(v_guid);
      CALL _zmng_vat_update(v_guid);
      SET v_done = 0;
    END LOOP;
    CLOSE c_all;
    COMMIT;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR SQLEXCEPTION BEGIN END;
    DELETE FROM t_zm_transze_zmng;
    DELETE FROM t_zm_transze_zmpo;
    INSERT INTO t_zm_transze_zmng (GUID, IsNew, IsApplied, datawystaw, nrzamw, kontrGUID, TerminRealizacji, transza_zamow,
                                   akwizytorGUID, MagazynWys, deleted)
      SELECT z.GUID, z.IsNew, 1, h.datawystaw, h.nrzamw, p_kontr, v_date, z.d, h.AkwizytorGUID, h.magazynwys, 0
        FROM _trz_zmng z JOIN @AUTH@.zmng h ON h.GUID = z.GUID;
  END;
  SELECT z.GUID, z.IsNew, 1 AS IsApplied, h.datawystaw, h.nrzamw, z.d AS transza_zamow, h.ilepoz,
         CAST(h.netto AS DECIMAL(19,2)) AS netto
    FROM _trz_zmng z JOIN @AUTH@.zmng h ON h.GUID = z.GUID ORDER BY z.d;
  DROP TEMPORARY TABLE IF EXISTS _trz_zmpo, _trz_zmng, _trz_orders, _trz_goods;
END
