CREATE OR REPLACE TRIGGER lata_obrachunkowe_guard_bu BEFORE UPDATE ON lata_obrachunkowe FOR EACH ROW
  -- A fiscal year's dates and open months change for a program account only
  -- while a ledger routine's road is open (the closing of a period moves
  -- the closing date forward): a station reopening a closed month would let
  -- lines in before the journal's numbers. The owners' accounts are not held.
BEGIN
  IF _sys_program_account() AND NOT _fk_zapisy_road_open()
     AND NOT (NEW.databo <=> OLD.databo AND NEW.databz <=> OLD.databz AND NEW.datazamkniecia <=> OLD.datazamkniecia
              AND NEW.miesiace_otwarte <=> OLD.miesiace_otwarte AND NEW.idn <=> OLD.idn) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Daty roku obrachunkowego zmienia tylko zamknięcie okresu.';
  END IF;
END
