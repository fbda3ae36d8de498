CREATE OR REPLACE PROCEDURE _ZM_Update_Realizacja(IN p_action VARCHAR(30), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                                  IN p4 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'UPDATE.for.opng': the orders whose lines the saved document p_guid
  -- realises (the order lines its positions name) take their counts of
  -- lines and of realised lines again from their lines, and an order whose
  -- lines are all realised is closed where "Zmiana_statusu_zm_po_
  -- zrealizowaniu_pozycji" says so. The lines' realised quantities move
  -- with the document's save itself. Only in a logged program session and
  -- in a transaction of its own (refused inside the caller's, XA too); each
  -- order is held, in the order of the keys, before its lines are counted,
  -- so a save of another line of the order committed meanwhile is counted.
  -- A document that is not there, or names no order line, changes nothing.
BEGIN
  DECLARE v_done, v_close INT DEFAULT 0;
  DECLARE v_order VARCHAR(38);
  DECLARE c_orders CURSOR FOR
    SELECT DISTINCT z.idnng FROM @AUTH@.oppo o JOIN @AUTH@.zmpo z ON z.GUID = o.GUIDzm
     WHERE o.GUIDNg = p_guid AND o.GUIDzm <> '' AND z.idnng <> ''
     ORDER BY z.idnng;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  IF IFNULL(p_action, '') <> 'UPDATE.for.opng' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_ZM_Update_Realizacja: nieznana akcja.';
  END IF;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  CALL _ng_e_no_transaction();
  SET v_close = _ceny_reg('Zmiana_statusu_zm_po_zrealizowaniu_pozycji', 'OPNGINFOPATH', 'B', 0);
  BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
      ROLLBACK;
      RESIGNAL;
    END;
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    OPEN c_orders;
    orders: LOOP
      FETCH c_orders INTO v_order;
      IF v_done THEN
        LEAVE orders;
      END IF;
      CALL _zm_order_recount(v_order, v_close);
    END LOOP;
    CLOSE c_orders;
    COMMIT;
  END;
END
