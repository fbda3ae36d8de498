CREATE OR REPLACE PROCEDURE zelto_towr_clone(IN p_action VARCHAR(50), IN p_guid VARCHAR(38),
                                             IN p_lista VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- 'CLONE.TOWR': one copy of the goods card p_guid (not deleted) under a
  -- new GUID and a new symbol: the source's symbol (cut to fit) with
  -- "-K<n>", n the first number no card in use has; with the comma list
  -- p_lista it copies as well the card's price-list rows ("CENNIK"), its
  -- translations ("TRANSL"), its offers ("OFERTY") and its attached
  -- documents ("DOKUMENTY"); "CECHY" copies nothing until features are
  -- linked to goods. Answers one row: GUID of the copy. Needs level 2 of
  -- "towrng|poziom" (the level that adds cards) in the caller's session.
  -- The copy is whole or not at all: in a transaction of its own, or in
  -- the caller's when one is open (the caller's work is not committed).
BEGIN
  DECLARE v_symbol VARCHAR(38) DEFAULT NULL;
  DECLARE v_new VARCHAR(38);
  DECLARE v_newsym VARCHAR(38);
  DECLARE v_n INT DEFAULT 1;
  DECLARE v_lista VARCHAR(300) DEFAULT CONCAT(',', REPLACE(UPPER(p_lista), ' ', ''), ',');
  DECLARE v_own INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_own = 1 THEN
      ROLLBACK;
    END IF;
    DROP TEMPORARY TABLE IF EXISTS _t_towr_clone_rows;
    RESIGNAL;
  END;
  IF p_action <> 'CLONE.TOWR' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_towr_clone: nieznana operacja.';
  END IF;
  CALL _sys_check_right('towrng|poziom', 2);
  IF @@in_transaction = 0 THEN
    SET v_own = 1;
    START TRANSACTION;
  END IF;
  -- The source is locked until the end: two copies of one card made at
  -- once take their symbols one after the other.
  SELECT symbol INTO v_symbol FROM TowrNg WHERE GUID = p_guid AND deleted = 0 FOR UPDATE;
  IF v_symbol IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie znaleziono karty towaru do skopiowania.';
  END IF;
  SET v_new = CONCAT('{', UPPER(UUID()), '}');
  copies: LOOP
    SET v_newsym = CONCAT(LEFT(v_symbol, 38 - CHAR_LENGTH(CONCAT('-K', v_n))), '-K', v_n);
    IF NOT EXISTS (SELECT 1 FROM TowrNg WHERE symbol = v_newsym AND deleted = 0) THEN
      LEAVE copies;
    END IF;
    SET v_n = v_n + 1;
  END LOOP;
  CALL _towr_clone_rows('TowrNg', 'GUID', p_guid, v_new, NULL, NULL);
  UPDATE TowrNg SET symbol = v_newsym WHERE GUID = v_new;
  IF LOCATE(',CENNIK,', v_lista) > 0 THEN
    CALL _towr_clone_rows('cennik', 'idntowr', p_guid, v_new, NULL, NULL);
  END IF;
  IF LOCATE(',TRANSL,', v_lista) > 0 THEN
    CALL _towr_clone_rows('lang_translations', 'object_key', p_guid, v_new, 'object_name', 'TowrNg');
  END IF;
  IF LOCATE(',OFERTY,', v_lista) > 0 THEN
    CALL _towr_clone_rows('oferty', 'idntowr', p_guid, v_new, NULL, NULL);
  END IF;
  IF LOCATE(',DOKUMENTY,', v_lista) > 0 THEN
    CALL _towr_clone_rows('dokumenty', 'Klucz', p_guid, v_new, 'Tabela', 'TowrNg');
  END IF;
  IF v_own = 1 THEN
    COMMIT;
  END IF;
  SELECT v_new AS GUID;
END
