CREATE OR REPLACE PROCEDURE _fk_plan_kont_copy(IN p_zrodlo INT, IN p_cel INT, IN p_stable_keys INT, OUT p_rows INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The accounts of the year p_zrodlo written into the year p_cel, in the
  -- caller's unit, after the caller checked the session's right: each
  -- account a new key (random, or md5(year, symbol_fmt) with
  -- p_stable_keys), the key it comes from in guid_poprzedni_rok. The
  -- chart's triggers leave the right check to the caller while this
  -- session's last number of plankont_copy_seq is odd; it is even again
  -- when this returns, also on an error. Sets p_rows to the accounts written.
BEGIN
  DECLARE v_n BIGINT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    WHILE IFNULL(LASTVAL(@AUTH@.plankont_copy_seq) % 2, 0) = 1 DO
      DO NEXTVAL(@AUTH@.plankont_copy_seq);
    END WHILE;
    RESIGNAL;
  END;
  REPEAT
    SET v_n = NEXTVAL(@AUTH@.plankont_copy_seq);
  UNTIL v_n % 2 = 1 END REPEAT;
  INSERT INTO @AUTH@.plankont (guid, Rok, symbol, symbol_fmt, analityka, nazwa, Poziom, dl_potomka, dzieci, pozabilans,
                               rozrach, status, zablokowane, obcyGUID, ugrpGUID, katcol0, katcol1, katcol2, katcol3,
                               katcol4, kategoria, guid_poprzedni_rok)
  SELECT IF(p_stable_keys, MD5(CONCAT(p_cel, symbol_fmt)), CONCAT('{', UPPER(UUID()), '}')), p_cel, symbol,
         symbol_fmt, analityka, nazwa, Poziom, dl_potomka, dzieci, pozabilans, rozrach, status, zablokowane, obcyGUID,
         ugrpGUID, katcol0, katcol1, katcol2, katcol3, katcol4, kategoria, guid
    FROM @AUTH@.plankont WHERE Rok = p_zrodlo ORDER BY idn;
  SET p_rows = ROW_COUNT();
  REPEAT
    SET v_n = NEXTVAL(@AUTH@.plankont_copy_seq);
  UNTIL v_n % 2 = 0 END REPEAT;
END
