CREATE OR REPLACE TRIGGER oppo_guard_bu BEFORE UPDATE ON oppo FOR EACH ROW
-- What a position holds (its document, goods, quantity, prices, values,
-- VAT rate, warehouse, currency, deletion) is not changed by the program's
-- accounts in a document of a closed period or a posted one against the
-- documents' guard (_oppo_guard), nor moved into such a document by either
-- link (idnoper, GUIDNg). What later documents write into it (realised,
-- returned and invoiced quantities, the stock valuation's prices) stays
-- free, and so does the key of the header its GUIDNg names written into a
-- position that had none (the classic save's last step). A statement of
-- zelto_oppo_mag_tool asks the guard itself, once for all its rows (the
-- deferral of oppo_bulk_seq), so the rows of that statement skip it; the
-- deferral is read only where a row would ask, after the columns' test,
-- and in a test of its own: the tables of anything else in the same test
-- would be opened for every row.
BEGIN
  DECLARE v_guid VARCHAR(38) DEFAULT NULL;
  DECLARE v_none INT DEFAULT 0;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_none = 1;
  IF NOT (NEW.IdnTowr <=> OLD.IdnTowr AND NEW.ilosc <=> OLD.ilosc
          AND NEW.cenanet <=> OLD.cenanet AND NEW.cenabrt <=> OLD.cenabrt AND NEW.rabat <=> OLD.rabat
          AND NEW.wartnet <=> OLD.wartnet AND NEW.wartvat <=> OLD.wartvat AND NEW.wartbrt <=> OLD.wartbrt
          AND NEW.wartnetWal <=> OLD.wartnetWal AND NEW.wartbrtWal <=> OLD.wartbrtWal AND NEW.vatWal <=> OLD.vatWal
          AND NEW.idnvat <=> OLD.idnvat AND NEW.magazyn <=> OLD.magazyn AND NEW.waluta <=> OLD.waluta
          AND NEW.kurs <=> OLD.kurs AND NEW.deleted <=> OLD.deleted) THEN
    IF IFNULL(LASTVAL(@AUTH@.oppo_bulk_seq) % 2, 0) = 0 THEN
      CALL _oppo_guard(OLD.idnoper, OLD.GUIDNg);
      IF NOT (NEW.GUIDNg <=> OLD.GUIDNg AND NEW.idnoper <=> OLD.idnoper) THEN
        CALL _oppo_guard(NEW.idnoper, NEW.GUIDNg);
      END IF;
    END IF;
  ELSEIF NOT (NEW.GUIDNg <=> OLD.GUIDNg) OR (IFNULL(OLD.idnoper, 0) <> 0 AND NOT (NEW.idnoper <=> OLD.idnoper)) THEN
    IF IFNULL(LASTVAL(@AUTH@.oppo_bulk_seq) % 2, 0) = 0 THEN
      CALL _oppo_guard(OLD.idnoper, OLD.GUIDNg);
      CALL _oppo_guard(NEW.idnoper, NEW.GUIDNg);
    END IF;
  ELSEIF NOT (NEW.idnoper <=> OLD.idnoper) AND IFNULL(NEW.idnoper, 0) > 0 THEN
    IF IFNULL(LASTVAL(@AUTH@.oppo_bulk_seq) % 2, 0) = 0 THEN
      IF _sys_program_account() THEN
        -- A key given to a position that had none: free when it is its own
        -- header's (read by the key), else the header it names is guarded.
        SELECT GUID INTO v_guid FROM @AUTH@.opng_core WHERE idn = NEW.idnoper;
        IF NOT (IFNULL(NEW.GUIDNg, '') <> '' AND v_guid <=> NEW.GUIDNg) THEN
          CALL _oppo_guard(NEW.idnoper, '');
        END IF;
      END IF;
    END IF;
  END IF;
END
