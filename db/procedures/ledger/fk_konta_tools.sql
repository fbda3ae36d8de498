CREATE OR REPLACE PROCEDURE fk_konta_tools(
  p_action VARCHAR(50), p_symbol VARCHAR(50), p_rok INT, p_obcy VARCHAR(38), p_text1 VARCHAR(250),
  p_text2 VARCHAR(250), p_text3 VARCHAR(50))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Accounts of the chart of the fiscal year p_rok that the program checks
  -- and makes for other modules. Answers one row: ErrNo (0 success), Msg,
  -- SymbolKonta (the stored symbol) and LastKontoGUID (the account's guid).
  --  'EXIST': the account p_symbol is in the chart (ErrNo 1 when not).
  --  'EXIST_ANAL': it is there and analytic (1 not there, 2 synthetic).
  --  'CREATE': makes the account when it is missing: under its parent (the
  --    symbol without its last segment), which must be there and synthetic,
  --    with a last segment of the parent's dl_potomka characters; named
  --    p_text2, else after the parent; owned by p_obcy.
  --  'CREATE_IF_NOT_EXIST': the same.
  --  'CREATE_NEW_FOR_OBCY_GUID': a new analytic account for the object p_obcy
  --    named p_text2 under the synthetic account p_symbol: its segment is the
  --    object's number p_text3 padded with zeros to the parent's dl_potomka
  --    when that fits and is free, else the number after the highest
  --    numeric segment under the parent.
  -- Making an account needs a logged program session; it is one unit (its
  -- own transaction, or behind a savepoint inside the caller's) and the
  -- parent's row is locked, so two stations never take one number.
BEGIN
  DECLARE v_err INT DEFAULT 0;
  DECLARE v_msg VARCHAR(250) DEFAULT '';
  DECLARE v_symbol VARCHAR(50) DEFAULT '';
  DECLARE v_guid VARCHAR(38) DEFAULT '';
  DECLARE v_parent VARCHAR(50);
  DECLARE v_segment VARCHAR(50);
  DECLARE v_len INT;
  DECLARE v_pname VARCHAR(200);
  DECLARE v_pgroup VARCHAR(38);
  DECLARE v_dl INT;
  DECLARE v_next BIGINT;
  DECLARE v_n INT DEFAULT 3;
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT fk_konta_tools_sp;
    END IF;
    RESIGNAL;
  END;

  SET p_symbol = TRIM(IFNULL(p_symbol, '')), p_obcy = IFNULL(p_obcy, ''), p_rok = IFNULL(p_rok, 0);

  IF p_action IN ('EXIST', 'EXIST_ANAL') THEN
    SELECT guid, dl_potomka INTO v_guid, v_dl FROM plankont WHERE Rok = p_rok AND symbol = p_symbol LIMIT 1;
    IF v_guid = '' THEN
      SET v_err = 1, v_msg = CONCAT('Brak konta ', fk_symbol_fmt(p_symbol, 0), ' w roku ', p_rok, '.');
    ELSEIF p_action = 'EXIST_ANAL' AND v_dl <> 0 THEN
      SET v_err = 2, v_msg = CONCAT('Konto ', fk_symbol_fmt(p_symbol, 0), ' nie jest kontem analitycznym.');
    ELSE
      SET v_symbol = p_symbol;
    END IF;
  ELSEIF p_action IN ('CREATE', 'CREATE_IF_NOT_EXIST', 'CREATE_NEW_FOR_OBCY_GUID') THEN
    IF _sys_session_person() IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
    END IF;
    SELECT IFNULL(MAX(ValueI), 3) INTO v_n FROM IReg
     WHERE IdKey = 'Konta_pierwsze_znaki_bez_separatora' AND Rok = 0 AND IdPath LIKE '%FK';
    IF v_own THEN
      START TRANSACTION;
    ELSE
      SAVEPOINT fk_konta_tools_sp;
    END IF;
    SET v_started = 1;

    IF p_action = 'CREATE_NEW_FOR_OBCY_GUID' THEN
      SET v_parent = p_symbol;
    ELSE
      -- The account itself may be there already.
      SELECT guid INTO v_guid FROM plankont WHERE Rok = p_rok AND symbol = p_symbol LIMIT 1;
      SET v_symbol = IF(v_guid = '', '', p_symbol);
      SET v_len = CHAR_LENGTH(p_symbol) - CHAR_LENGTH(SUBSTRING_INDEX(p_symbol, '|', -1));
      SET v_parent = IF(v_len > 1, LEFT(p_symbol, v_len - 1), '');
      SET v_segment = SUBSTRING_INDEX(p_symbol, '|', -1);
    END IF;

    IF v_guid = '' THEN
      SET v_pname = NULL;
      SELECT nazwa, ugrpGUID, dl_potomka INTO v_pname, v_pgroup, v_dl
        FROM plankont WHERE Rok = p_rok AND symbol = v_parent FOR UPDATE;
      -- Another station may have made the account while this one waited
      -- for its parent: a locking read sees it.
      IF p_action <> 'CREATE_NEW_FOR_OBCY_GUID' THEN
        SELECT guid INTO v_guid FROM plankont WHERE Rok = p_rok AND symbol = p_symbol FOR UPDATE;
      END IF;
      IF v_guid <> '' THEN
        SET v_symbol = p_symbol;
      ELSEIF LEFT(p_symbol, 2) <> '*|' OR v_parent = '' OR v_pname IS NULL THEN
        SET v_err = 3, v_msg = CONCAT('Brak konta nadrzędnego ', fk_symbol_fmt(v_parent, v_n), ' w roku ', p_rok, '.');
      ELSEIF v_dl = 0 THEN
        SET v_err = 4, v_msg = CONCAT('Konto ', fk_symbol_fmt(v_parent, v_n),
                                      ' jest kontem analitycznym i nie może mieć kont podrzędnych.');
      ELSE
        IF p_action = 'CREATE_NEW_FOR_OBCY_GUID' THEN
          SET v_segment = NULL;
          IF p_text3 REGEXP '^[0-9]+$' AND CAST(p_text3 AS UNSIGNED) > 0 AND CHAR_LENGTH(CAST(CAST(p_text3 AS UNSIGNED) AS CHAR)) <= v_dl THEN
            SET v_segment = LPAD(CAST(p_text3 AS UNSIGNED), v_dl, '0');
            IF EXISTS (SELECT 1 FROM plankont WHERE Rok = p_rok AND symbol = CONCAT(v_parent, '|', v_segment)) THEN
              SET v_segment = NULL;
            END IF;
          END IF;
          IF v_segment IS NULL THEN
            SELECT IFNULL(MAX(CAST(analityka AS UNSIGNED)), 0) + 1 INTO v_next FROM plankont
             WHERE Rok = p_rok AND Poziom = (CHAR_LENGTH(v_parent) - CHAR_LENGTH(REPLACE(v_parent, '|', ''))) + 1
               AND symbol LIKE CONCAT(REPLACE(REPLACE(REPLACE(v_parent, '\\', '\\\\'), '%', '\\%'), '_', '\\_'), '|%')
               AND analityka REGEXP '^[0-9]+$';
            IF CHAR_LENGTH(CAST(v_next AS CHAR)) <= v_dl THEN
              SET v_segment = LPAD(v_next, v_dl, '0');
            END IF;
          END IF;
          IF v_segment IS NULL THEN
            SET v_err = 6, v_msg = CONCAT('Brak wolnego numeru analityki pod kontem ', fk_symbol_fmt(v_parent, v_n), '.');
          END IF;
        ELSEIF CHAR_LENGTH(v_segment) <> v_dl OR v_segment = '' THEN
          SET v_err = 5, v_msg = CONCAT('Pole analityki "', v_segment, '" ma niedozwoloną długość! Pole powinno mieć długość: ', v_dl);
        END IF;
        IF v_err = 0 THEN
          SET v_symbol = CONCAT(v_parent, '|', v_segment), v_guid = CONCAT('{', UPPER(UUID()), '}');
          INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, analityka, nazwa, Poziom, dl_potomka, obcyGUID, ugrpGUID)
          VALUES (v_guid, p_rok, v_symbol, fk_symbol_fmt(v_symbol, v_n), v_segment,
                  LEFT(IFNULL(NULLIF(TRIM(p_text2), ''), v_pname), 200),
                  CHAR_LENGTH(v_symbol) - CHAR_LENGTH(REPLACE(v_symbol, '|', '')), 0, p_obcy, IFNULL(v_pgroup, 'ALL'));
          -- Every account above counts one more below it.
          UPDATE plankont SET dzieci = dzieci + 1
           WHERE Rok = p_rok AND symbol <> v_symbol
             AND v_symbol LIKE CONCAT(REPLACE(REPLACE(REPLACE(symbol, '\\', '\\\\'), '%', '\\%'), '_', '\\_'), '|%');
        END IF;
      END IF;
    END IF;
    IF v_own THEN
      COMMIT;
    END IF;
  ELSE
    SET v_err = 9, v_msg = CONCAT('Nieznana akcja: ', IFNULL(p_action, ''), '.');
  END IF;
  SELECT v_err AS ErrNo, v_msg AS Msg, v_symbol AS SymbolKonta, v_guid AS LastKontoGUID;
END
